// The region map's overlays, each taking over the screen's task for a
// while: the switch-map menu that picks a region, the dungeon map preview
// with its name and flavour text, and the opening and closing animation in
// which the map's six edge pieces slide apart and back.
#include "frontend/region_map_overlays.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"

// --- Game data ---

PC_ASSET_DATA(u8, sSwitchMapMenu_Gfx, SWITCH_MAP_GFX_CAPACITY);
PC_ASSET_DATA(u8, sSwitchMapMenu_FourEntriesTilemap, REGION_MAP_TILEMAP_CAPACITY);
PC_ASSET_DATA(u8, sSwitchMapMenu_TwoEntriesTilemap, REGION_MAP_TILEMAP_CAPACITY);
PC_ASSET_DATA(SwitchMapCursorGfx, sSwitchMapCursor_Gfx, 2);
PC_ASSET_DATA(u16, sSwitchMapCursor_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_SwitchMapCursor, 1);
PC_ASSET_DATA(MapEdgeGfx, sMapEdge_Gfx, 6);
PC_ASSET_DATA(u16, sMapEdge_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_MapEdge, 1);
PC_ASSET_DATA(u8, sDungeonInfoFirstMapsec, 1);
PC_ASSET_DATA(DungeonInfoTexts, sDungeonInfoTexts, DUNGEON_INFO_COUNT);
PC_ASSET_ADDRS(sDungeonInfoTexts, 0, sizeof(PcAddr));

// The two pictures start at tiles 0 and 16 of the sheet and have a duration of 20 each. The jump
// back to command 0 keeps the cursor blinking for as long as the sprite exists.
static const AnimCmd sAnim_SwitchMapCursor[] = {ANIM_FRAME(0, 20), ANIM_FRAME(16, 20), ANIM_JUMP(0)};
static const AnimSeq sAnims_SwitchMapCursor[] = {sAnim_SwitchMapCursor};
static const AnimCmd sAnim_MapEdge[] = {ANIM_FRAME(0, 0), ANIM_END};
static const AnimSeq sAnims_MapEdge[] = {sAnim_MapEdge};

// The sections of the dungeon table; the first comes from the game data.
static const u8 kDungeonInfoMapsecs[DUNGEON_INFO_COUNT] = {0, 127, 131, 132, 135, 136, 138, 139, 140, 141,
                                                           142, 175, 176, 177, 181, 184, 183, 182, 180};

// Null while no menu is open. InitSwitchMapMenu allocates the record and FreeSwitchMapMenu
// releases it, so the functions between them use it without a check. SpriteCB_SwitchMapCursor is
// the exception and tests it first.
SwitchMapMenu *sSwitchMapMenu;
// Lives from InitDungeonMapPreview to FreeDungeonMapPreview. Two task functions share it,
// Task_DungeonMapPreview and Task_DrawDungeonMapPreviewFlavorText.
DungeonMapPreview *sDungeonMapPreview;
// Outlives the opening animation: the closing one reuses its edge positions and unpacked tiles.
// Only FreeMapOpenCloseAnim releases it.
MapOpenCloseAnim *sMapOpenCloseAnim;

// Filled in just before each sprite is created, as the tags and OAM data are joined at run time.
// They are static, so they outlast the functions that fill them.
static SpriteTemplate sSwitchMapCursorTemplates[2];
static SpriteTemplate sMapEdgeTemplates[MAPEDGE_COUNT];

#define FONT_NORMAL 2
#define SE_SWITCH_MOVE 245
#define SE_SWITCH_CHOOSE 199
#define SE_MAP_OPEN 244
#define SE_MAP_CLOSE 243
#define SE_MAP_OPENED 42
// The cursor halves take tags 2 and 3 and the six map edges 4 to 9. The ranges must stay apart,
// since tiles and palettes are released by tag.
#define SWITCH_MAP_CURSOR_TAG 2
#define MAP_EDGE_TAG_BASE 4
#define FLAG_ALL_ISLAND_MAPS FLAG_ISLAND_MAP_2
#define MAPSEC_DUNGEON_SHARED_PREVIEW 184
#define MAPSEC_DUNGEON_PREVIEW_OF_184 188
#define MAPSEC_DUNGEON_FALLBACK_PREVIEW 138

// A region number out of range falls back to layout 0, so the index never leaves the array.
static u8 *RegionLayout(u8 region)
{
    return (u8 *)sRegionMap->layouts[region < REGIONMAP_COUNT ? region : 0];
}

// --- Switch-map menu ---

void InitSwitchMapMenu(u8 whichMap, u8 taskId, TaskFunc exitTask)
{
    // The zeroed memory matters: alpha, blendY, cursorLoadState and the sprite pointers are not
    // set below, and the states rely on them starting at zero or null.
    sSwitchMapMenu = (SwitchMapMenu *)AllocZeroed(sizeof(SwitchMapMenu));
    if (sSwitchMapMenu == nullptr)
    {
        // Without memory the menu is skipped and the task goes straight on to exitTask.
        gTasks[taskId].func = exitTask;
        return;
    }
    const u8 *tilemap;
    // This flag is tested before FLAG_ISLAND_MAP_1, so it decides when both are set. maxSelection
    // is the last valid index, not a count: 3 stands for four entries.
    if (FlagGet(FLAG_ALL_ISLAND_MAPS))
    {
        sSwitchMapMenu->maxSelection = 3;
        sSwitchMapMenu->yOffset = 3;
        tilemap = sSwitchMapMenu_FourEntriesTilemap;
    }
    else if (FlagGet(FLAG_ISLAND_MAP_1))
    {
        sSwitchMapMenu->maxSelection = 1;
        sSwitchMapMenu->yOffset = 6;
        tilemap = sSwitchMapMenu_TwoEntriesTilemap;
    }
    else
    {
        sSwitchMapMenu->maxSelection = 0;
        sSwitchMapMenu->yOffset = 3;
        tilemap = sSwitchMapMenu_FourEntriesTilemap;
    }
    DecompressIntoBuffer(tilemap, sSwitchMapMenu->switchMapTilemap, sizeof(sSwitchMapMenu->switchMapTilemap));
    DecompressIntoBuffer(sSwitchMapMenu_Gfx, sSwitchMapMenu->switchMapTiles, sizeof(sSwitchMapMenu->switchMapTiles));
    sSwitchMapMenu->mainState = 0;
    sSwitchMapMenu->currentSelection = whichMap;
    // Until A is pressed this holds the player's own region, which is what B falls back to, even
    // if whichMap was another one.
    sSwitchMapMenu->chosenRegion = GetRegionMapPlayerIsOn();
    sSwitchMapMenu->exitTask = exitTask;
    SaveRegionMapGpuRegs(0);
    PrintTopBarTextRight(gText_RegionMap_AButtonOK);
    gTasks[taskId].func = Task_SwitchMapMenu;
}

// Turns the selection into a pixel rectangle 32 high; yOffset and the 4 rows per entry are in
// tiles of 8 pixels. With yOffset 6 and selection 1, top is 8 * (6 + 4) = 80 and bottom is 112.
// The window and the cursor sprites both take their place from this.
static void ComputeSwitchMapHighlight(void)
{
    GpuWindowParams &h = sSwitchMapMenu->highlight;
    h.left = 72;
    h.right = 168;
    h.top = (u16)(8 * (sSwitchMapMenu->yOffset + 4 * sSwitchMapMenu->currentSelection));
    h.bottom = (u16)(h.top + 32);
}

static void ShowRegionIcons(u8 region)
{
    SetFlyIconInvisibility(region, MAP_ICON_ALL, FALSE);
    SetDungeonIconInvisibility(region, MAP_ICON_ALL, FALSE);
}

static void HideAllIcons(void)
{
    SetFlyIconInvisibility(MAP_ICON_ANY_REGION, MAP_ICON_ALL, TRUE);
    SetDungeonIconInvisibility(MAP_ICON_ANY_REGION, MAP_ICON_ALL, TRUE);
}

// Runs one state per call. A state whose helper returns FALSE leaves early and is repeated on the
// next call; the others fall out of the switch and advance mainState.
void Task_SwitchMapMenu(u8 taskId)
{
    switch (sSwitchMapMenu->mainState)
    {
    case 0:
        // The callbacks stay off while the tiles, tilemap and registers are replaced, and state 5
        // puts the VBlank one back.
        NullVBlankHBlankCallbacks();
        PrintTopBarTextLeft(gText_RegionMap_UpDownPick);
        break;
    case 1:
        LoadBgTiles(2, sSwitchMapMenu->switchMapTiles, sizeof(sSwitchMapMenu->switchMapTiles), 0);
        break;
    case 2:
        LoadSwitchMapTilemap(2, sSwitchMapMenu->switchMapTilemap);
        CopyBgTilemapBufferToVram(2);
        break;
    case 3:
        ClearMapsecNameText();
        break;
    case 4:
        ResetGpuRegsForSwitchMapMenu();
        ShowBg(2);
        break;
    case 5:
        SetRegionMapVBlankCB();
        break;
    case 6:
        if (!FadeSwitchMapMenuIn())
            return;
        break;
    case 7:
        if (!DimScreenForSwitchMapMenu())
            return;
        break;
    case 8:
        if (!CreateSwitchMapCursor())
            return;
        break;
    case 9:
        if (!HandleSwitchMapInput())
            return;
        // Reached after A and after B alike. By now currentSelection is the final choice, because
        // B has already reset it to chosenRegion.
        SetSelectedRegionMap(sSwitchMapMenu->currentSelection);
        // The B path hides the icons and ends on the player's region, so this is where they
        // reappear. For another region picked with A, HandleSwitchMapInput already showed its
        // icons when the selection moved.
        if (sSwitchMapMenu->currentSelection == GetRegionMapPlayerIsOn())
        {
            SetPlayerIconInvisibility(FALSE);
            ShowRegionIcons(sSwitchMapMenu->currentSelection);
        }
        break;
    case 10:
        if (!BrightenScreenForSwitchMapMenu())
            return;
        break;
    case 11:
        if (!FadeSwitchMapMenuOut())
            return;
        break;
    case 12:
        SetMapCursorInvisibility(FALSE);
        break;
    default:
        FreeSwitchMapMenu(taskId);
        // Returns instead of breaking, because the record is freed and the increment below would
        // go through a null pointer.
        return;
    }
    sSwitchMapMenu->mainState++;
}

// Draws a region's map on the map layer and shows it.
static void DrawRegionOnMapLayer(u8 region)
{
    BufferRegionMapBg(0, (const u16 *)RegionLayout(region));
    CopyBgTilemapBufferToVram(0);
}

// Returns TRUE once the menu should close, by A or B, and FALSE while it stays open. Moving the
// selection redraws the map behind the menu at once, so the player sees each region before
// choosing it.
bool8 HandleSwitchMapInput(void)
{
    bool8 changed = FALSE;
    // Computed before the keys are read, so after a move the window below still gets the old
    // rectangle and the next call brings in the new one.
    ComputeSwitchMapHighlight();
    if ((gMain.newKeys & DPAD_UP) && sSwitchMapMenu->currentSelection > 0)
    {
        PlaySE(SE_SWITCH_MOVE);
        sSwitchMapMenu->currentSelection--;
        changed = TRUE;
    }
    // With maxSelection 0 neither this test nor the one for up can pass, and the selection stays
    // at 0.
    if ((gMain.newKeys & DPAD_DOWN) && sSwitchMapMenu->currentSelection < sSwitchMapMenu->maxSelection)
    {
        PlaySE(SE_SWITCH_MOVE);
        sSwitchMapMenu->currentSelection++;
        changed = TRUE;
    }
    // A counts only at full dimming, the value 6 at which DimScreenForSwitchMapMenu stops.
    if ((gMain.newKeys & A_BUTTON) && sSwitchMapMenu->blendY == 6)
    {
        PlaySE(SE_SWITCH_CHOOSE);
        sSwitchMapMenu->chosenRegion = sSwitchMapMenu->currentSelection;
        return TRUE;
    }
    if (gMain.newKeys & B_BUTTON)
    {
        // Drops whatever was highlighted and redraws the fallback region, since browsing may have
        // left another map on the layer.
        sSwitchMapMenu->currentSelection = sSwitchMapMenu->chosenRegion;
        DrawRegionOnMapLayer(sSwitchMapMenu->currentSelection);
        HideAllIcons();
        return TRUE;
    }
    if (changed)
    {
        BufferRegionMapBg(0, (const u16 *)RegionLayout(sSwitchMapMenu->currentSelection));
        PrintTopBarTextRight(gText_RegionMap_AButtonOK);
        CopyBgTilemapBufferToVram(0);
        CopyBgTilemapBufferToVram(3);
        // Hiding comes first so that the icons of the region just left do not stay on the new map.
        HideAllIcons();
        ShowRegionIcons(sSwitchMapMenu->currentSelection);
    }
    SetPlayerIconInvisibility(sSwitchMapMenu->currentSelection != GetRegionMapPlayerIsOn());
    SetGpuWindowDims(1, &sSwitchMapMenu->highlight);
    return FALSE;
}

// Spreads the loading over several calls: one unpacks the left half, one the right, the third
// creates both sprites, and the fourth returns TRUE.
bool8 CreateSwitchMapCursor(void)
{
    switch (sSwitchMapMenu->cursorLoadState)
    {
    case 0:
    case 1:
    {
        u8 half = sSwitchMapMenu->cursorLoadState;
        DecompressIntoBuffer(sSwitchMapCursor_Gfx[half], sSwitchMapMenu->cursorSubsprite[half].tiles,
                             sizeof(sSwitchMapMenu->cursorSubsprite[half].tiles));
        break;
    }
    case 2:
        for (u8 half = 0; half < 2; half++)
        {
            SwitchMapMenuCursorSubsprite &sub = sSwitchMapMenu->cursorSubsprite[half];
            sub.tileTag = (u16)(SWITCH_MAP_CURSOR_TAG + half);
            sub.palTag = (u16)(SWITCH_MAP_CURSOR_TAG + half);
            // The halves sit 64 pixels apart, at x 88 and 152.
            sub.x = half == 0 ? 88 : 152;
            SpriteSheet sheet = {sub.tiles, sizeof(sub.tiles), sub.tileTag};
            SpritePalette pal = {sSwitchMapCursor_Pal, sub.palTag};
            sSwitchMapCursorTemplates[half] = {sub.tileTag, sub.palTag, sOamData_SwitchMapCursor,
                                               sAnims_SwitchMapCursor, nullptr, gDummySpriteAffineAnimTable,
                                               SpriteCB_SwitchMapCursor};
            LoadSpriteSheet(&sheet);
            LoadSpritePalette(&pal);
            // highlight.top is already valid here because SetGpuRegsToDimScreen computed it at the
            // end of the fade in. The callback then adds 16 to place the sprite in the middle of
            // the 32 pixel entry.
            u8 id = CreateSprite(&sSwitchMapCursorTemplates[half], sub.x, (s16)sSwitchMapMenu->highlight.top, 0);
            // MAX_SPRITES means no sprite slot was free. The pointer then stays null, and the menu
            // runs without this half of the cursor.
            if (id != MAX_SPRITES)
            {
                sub.sprite = &gSprites[id];
                sub.sprite->invisible = FALSE;
            }
        }
        break;
    default:
        return TRUE;
    }
    sSwitchMapMenu->cursorLoadState++;
    return FALSE;
}

void SpriteCB_SwitchMapCursor(Sprite *sprite)
{
    // Follows the highlight by itself, so the input code never moves the sprites. The test covers
    // a callback that runs when the record is gone.
    if (sSwitchMapMenu != nullptr)
        sprite->y = (s16)(sSwitchMapMenu->highlight.top + 16);
}

// Called twice on the way out, first by BrightenScreenForSwitchMapMenu and then by
// FreeSwitchMapMenu. Clearing the sprite pointer makes the second call skip what the first
// released.
void FreeSwitchMapCursor(void)
{
    for (SwitchMapMenuCursorSubsprite &sub : sSwitchMapMenu->cursorSubsprite)
    {
        if (sub.sprite == nullptr)
            continue;
        DestroySprite(sub.sprite);
        FreeSpriteTilesByTag(sub.tileTag);
        FreeSpritePaletteByTag(sub.palTag);
        sub.sprite = nullptr;
    }
}

// Gives the task back to its owner and restores the texts of the map screen.
void FreeSwitchMapMenu(u8 taskId)
{
    static const GpuWindowParams kEmpty = {0, 0, 0, 0};
    // exitTask is stored in the record, so it has to be read before the record is freed.
    gTasks[taskId].func = sSwitchMapMenu->exitTask;
    HideBg(2);
    PrintTopBarTextLeft(gText_RegionMap_DPadMove);
    PrintTopBarTextRight(gText_RegionMap_AButtonSwitch);
    UpdateMapsecNameBox();
    DrawDungeonNameBox();
    SetGpuWindowDims(0, &kEmpty);
    // The cursor sprites are reached through the record, so they go before it.
    FreeSwitchMapCursor();
    Free(sSwitchMapMenu);
    sSwitchMapMenu = nullptr;
}

// The two weights sum to 16 for alpha 0 to 16, so one picture gains exactly what the other loses.
static void WriteSwitchMapAlpha(void)
{
    SetBldAlpha((u16)(16 - sSwitchMapMenu->alpha), sSwitchMapMenu->alpha);
}

void ResetGpuRegsForSwitchMapMenu(void)
{
    ResetGpuRegs();
    SetGpuReg(REG_OFFSET_BLDCNT, 0x1B44);
    WriteSwitchMapAlpha();
}

// Writes alpha 0, 2, up to 14 in eight calls, leaving alpha at 16. The ninth call sets up the
// dimming instead of writing 16. The value 16 is kept, and the fade out later starts from it.
bool8 FadeSwitchMapMenuIn(void)
{
    if (sSwitchMapMenu->alpha <= 15)
    {
        WriteSwitchMapAlpha();
        sSwitchMapMenu->alpha += 2;
        return FALSE;
    }
    SetGpuRegsToDimScreen();
    return TRUE;
}

// Lowers alpha before writing it, the reverse of the fade in, so the values written run from 14
// down to 0.
bool8 FadeSwitchMapMenuOut(void)
{
    if (sSwitchMapMenu->alpha >= 2)
    {
        sSwitchMapMenu->alpha -= 2;
        WriteSwitchMapAlpha();
        return FALSE;
    }
    return TRUE;
}

// Switches from the alpha blend to the brightness blend and opens window 1 on the current entry.
// The highlight must be computed first, as no earlier state has filled it.
void SetGpuRegsToDimScreen(void)
{
    ComputeSwitchMapHighlight();
    ResetGpuRegs();
    SetGpuReg(REG_OFFSET_BLDCNT, 0xD5);
    SetWinIn(0x1F, 0x15);
    SetWinOut(0x3F);
    SetDispCnt(1, FALSE);
    SetGpuWindowDims(1, &sSwitchMapMenu->highlight);
}

// Raises blendY from 0 to 6, one step per call, and returns TRUE on the call after that.
// HandleSwitchMapInput compares against this end value, so the two must change together.
bool8 DimScreenForSwitchMapMenu(void)
{
    if (sSwitchMapMenu->blendY <= 5)
    {
        sSwitchMapMenu->blendY++;
        SetBldY(sSwitchMapMenu->blendY);
        return FALSE;
    }
    return TRUE;
}

bool8 BrightenScreenForSwitchMapMenu(void)
{
    if (sSwitchMapMenu->blendY != 0)
    {
        sSwitchMapMenu->blendY--;
        SetBldY(sSwitchMapMenu->blendY);
        return FALSE;
    }
    // The cursor goes only once the brightness is back to 0. The registers are then set for alpha
    // blending again, with alpha still 16, ready for FadeSwitchMapMenuOut.
    SetBldY(0);
    FreeSwitchMapCursor();
    ResetGpuRegsForSwitchMapMenu();
    return TRUE;
}

// Spreads a tilemap packed 30 entries wide over the 32 wide background buffer. Entry map[30], the
// start of the second row, lands in buffer[32]. The two columns past the screen's 30 get map[0].
// The source must hold 600 entries.
void LoadSwitchMapTilemap(u8 bg, const u16 *map)
{
    if (bg >= 3)
        return;
    u16 *buffer = sRegionMap->bgTilemapBuffers[bg];
    for (u16 row = 0; row < 20; row++)
        for (u16 col = 0; col < 32; col++)
            buffer[row * 32 + col] = col < 30 ? map[row * 30 + col] : map[0];
}

// --- Dungeon map preview ---

// The dungeon table's entry of a section, or -1.
static s32 DungeonInfoIndex(u16 mapsec)
{
    // The index found here also selects the row of sDungeonInfoTexts, so both tables must keep the
    // same order. The 0 in slot 0 of kDungeonInfoMapsecs is never compared, as the loaded value
    // takes its place.
    for (s32 i = 0; i < DUNGEON_INFO_COUNT; i++)
    {
        u8 id = i == 0 ? sDungeonInfoFirstMapsec[0] : kDungeonInfoMapsecs[i];
        if (id == mapsec)
            return i;
    }
    return -1;
}

// Copies a text named by its address into `dest` (room bytes with the end),
// staying inside the place that holds it. FALSE when the address names
// nothing.
static bool8 CopyBoundedText(u8 *dest, u32 room, PcAddr text)
{
    const u8 *src = (const u8 *)PcPtrAt(text);
    if (src == nullptr)
        return FALSE;
    u32 left = PcPlaceRoom(text);
    u32 n = 0;
    // Stops at the end of the place, at the room in dest or at the text's own end, whichever comes
    // first. The n + 1 keeps one byte for EOS: with room 256 at most 255 characters are copied.
    // Room must be at least 1.
    while (n < left && n + 1 < room && src[n] != EOS)
    {
        dest[n] = src[n];
        n++;
    }
    dest[n] = EOS;
    return TRUE;
}

#define DUNGEON_TEXT_ROOM 256   // chosen: an area name or a flavour text of a few lines

// Column 0 of the table is the name and column 1 the flavour text. A section without an entry, or
// an entry whose address names nothing, gives the "no data" text and leaves the buffer untouched.
static const u8 *DungeonText(u16 mapsec, u8 which, u8 *buffer)
{
    s32 i = DungeonInfoIndex(mapsec);
    if (i < 0 || !CopyBoundedText(buffer, DUNGEON_TEXT_ROOM, sDungeonInfoTexts[i][which]))
        return gText_RegionMap_NoData;
    return buffer;
}

// The result points into a static buffer that the next call overwrites. The flavour text has a
// buffer of its own, so one name and one flavour text can be held together.
const u8 *GetDungeonName(u16 mapsec)
{
    static u8 sName[DUNGEON_TEXT_ROOM];
    return DungeonText(mapsec, 0, sName);
}

const u8 *GetDungeonFlavorText(u16 mapsec)
{
    static u8 sDesc[DUNGEON_TEXT_ROOM];
    return DungeonText(mapsec, 1, sDesc);
}

// Section 184 is exchanged for 188; other sections pass through unchanged.
static u16 PreviewMapsec(void)
{
    u16 mapsec = GetDungeonMapsecUnderCursor();
    return mapsec == MAPSEC_DUNGEON_SHARED_PREVIEW ? (u16)MAPSEC_DUNGEON_PREVIEW_OF_184 : mapsec;
}

// Picks the preview for the section under the cursor and hands the task to Task_DungeonMapPreview.
// If memory runs out, the task goes directly to exitTask.
void InitDungeonMapPreview(u8 ignored, u8 taskId, TaskFunc exitTask)
{
    (void)ignored;
    sDungeonMapPreview = (DungeonMapPreview *)AllocZeroed(sizeof(DungeonMapPreview));
    if (sDungeonMapPreview == nullptr)
    {
        gTasks[taskId].func = exitTask;
        return;
    }
    u16 mapsec = PreviewMapsec();
    // The range is tested before the cast to u8, which would otherwise fold a large section number
    // onto a small one. Sections with no preview of their own use the one of section 138.
    const MapPreviewScreen *info = mapsec < MAPSEC_NONE ? GetDungeonMapPreviewScreenInfo((u8)mapsec) : nullptr;
    if (info == nullptr)
        info = GetDungeonMapPreviewScreenInfo(MAPSEC_DUNGEON_FALLBACK_PREVIEW);
    sDungeonMapPreview->mapPreviewInfo = info;
    sDungeonMapPreview->mainState = 0;
    sDungeonMapPreview->loadState = 0;
    sDungeonMapPreview->savedTask = exitTask;
    sDungeonMapPreview->blendY = 0;
    // The registers are saved before ResetGpuRegs changes them; FreeDungeonMapPreview calls
    // SetRegionMapGpuRegs with the same 0 at the end.
    SaveRegionMapGpuRegs(0);
    ResetGpuRegs();
    ClearMapsecNameText();
    gTasks[taskId].func = Task_DungeonMapPreview;
}

// Does one loading step per call and returns TRUE on the fifth. With no preview info the steps
// still advance, and the zeroed buffers are used as they are.
bool8 LoadMapPreviewGfx(void)
{
    const MapPreviewScreen *info = sDungeonMapPreview->mapPreviewInfo;
    switch (sDungeonMapPreview->loadState)
    {
    case 0:
        if (info != nullptr)
            DecompressIntoBuffer(info->tilesptr, sDungeonMapPreview->tiles, sizeof(sDungeonMapPreview->tiles));
        break;
    case 1:
        if (info != nullptr)
            DecompressIntoBuffer(info->tilemapptr, sDungeonMapPreview->tilemap, sizeof(sDungeonMapPreview->tilemap));
        break;
    case 2:
        LoadBgTiles(2, sDungeonMapPreview->tiles, sizeof(sDungeonMapPreview->tiles), 0);
        break;
    case 3:
        // 48 colours from entry 208 on fill palettes 13 to 15, the same range the flavour text
        // task tints later.
        if (info != nullptr)
            LoadPalette(info->palptr, 13 * 16, 48 * sizeof(u16));
        break;
    default:
        return TRUE;
    }
    sDungeonMapPreview->loadState++;
    return FALSE;
}

// Runs one state per call, like the switch-map menu. States 0 to 6 load the picture and grow its
// window, state 7 lends the task to the flavour text, and state 8 shrinks the window again.
void Task_DungeonMapPreview(u8 taskId)
{
    switch (sDungeonMapPreview->mainState)
    {
    case 0:
        NullVBlankHBlankCallbacks();
        break;
    case 1:
        if (!LoadMapPreviewGfx())
            return;
        break;
    case 2:
        InitScreenForDungeonMapPreview();
        PrintTopBarTextRight(gText_RegionMap_AButtonCancel2);
        break;
    case 3:
        CopyMapPreviewTilemapToBgTilemapBuffer(2, sDungeonMapPreview->tilemap);
        CopyBgTilemapBufferToVram(2);
        break;
    case 4:
        ShowBg(2);
        break;
    case 5:
        SetRegionMapVBlankCB();
        break;
    case 6:
        if (!UpdateDungeonMapPreview(FALSE))
            return;
        break;
    case 7:
        // The flavour text's task moves this state on when it ends.
        gTasks[taskId].func = Task_DrawDungeonMapPreviewFlavorText;
        // Leaves without advancing mainState, since the other task does that. Advancing here as
        // well would skip the closing state.
        return;
    case 8:
        if (!UpdateDungeonMapPreview(TRUE))
            return;
        break;
    default:
        FreeDungeonMapPreview(taskId);
        return;
    }
    sDungeonMapPreview->mainState++;
}

void CopyMapPreviewTilemapToBgTilemapBuffer(u8 bg, const u16 *tilemap)
{
    // This tilemap is already 32 entries wide, so it is copied directly, without the widening that
    // LoadSwitchMapTilemap does.
    CopyToBgTilemapBufferRect(bg, tilemap, 0, 0, 32, 20);
}

// A rectangle bound's per-step change on the way from `from` to `to`.
static u16 WindowStep(u16 from, u16 to)
{
    // The difference is signed and the shift divides it by the eight steps of the animation. A
    // shrinking bound gives a negative step, which wraps in u16; adding it wraps back, so 112 plus
    // the stored -12 gives 100.
    return (u16)(((s32)to - (s32)from) >> 3);
}

// Starts the window as the 8 by 8 cell under the cursor and works out the steps to the rectangle
// from (16, 32) to (224, 136). For cursor column 10, left is 112 and its step (16 - 112) / 8 =
// -12; right is 120 and its step 13. The bounds are multiples of 8, so eight steps land exactly on
// the target.
void InitScreenForDungeonMapPreview(void)
{
    DungeonMapPreview *p = sDungeonMapPreview;
    ResetGpuRegs();
    SetGpuReg(REG_OFFSET_BLDCNT, 0xD1);
    SetBldY(p->blendY);
    SetWinIn(0x00, 0x0D);
    SetWinOut(0x3B);
    SetDispCnt(1, FALSE);
    p->left = (u16)(8 * (GetMapCursorX() + 4));
    p->top = (u16)(8 * (GetMapCursorY() + 3));
    p->right = (u16)(p->left + 8);
    p->bottom = (u16)(p->top + 8);
    p->leftIncrement = WindowStep(p->left, 16);
    p->topIncrement = WindowStep(p->top, 32);
    p->rightIncrement = WindowStep(p->right, 224);
    p->bottomIncrement = WindowStep(p->bottom, 136);
    p->updateCounter = 0;
}

static void WritePreviewWindow(void)
{
    DungeonMapPreview *p = sDungeonMapPreview;
    GpuWindowParams rect = {p->left, p->top, p->right, p->bottom};
    SetGpuWindowDims(1, &rect);
    SetBldY(p->blendY);
}

// Moves the window one step and returns TRUE on the call after the last. updateCounter counts the
// steps taken, 0 to 8, so closing undoes as many as opening made and ends on the cursor's cell
// again.
bool8 UpdateDungeonMapPreview(bool8 closing)
{
    DungeonMapPreview *p = sDungeonMapPreview;
    if (!closing)
    {
        if (p->updateCounter >= 8)
            return TRUE;
        p->left = (u16)(p->left + p->leftIncrement);
        p->top = (u16)(p->top + p->topIncrement);
        p->right = (u16)(p->right + p->rightIncrement);
        p->bottom = (u16)(p->bottom + p->bottomIncrement);
        p->updateCounter++;
        // The brightness needs only six of the eight steps: it reaches 6 on the way in and 0 on
        // the way out, then holds.
        if (p->blendY <= 5)
            p->blendY++;
    }
    else
    {
        if (p->updateCounter == 0)
            return TRUE;
        p->left = (u16)(p->left - p->leftIncrement);
        p->top = (u16)(p->top - p->topIncrement);
        p->right = (u16)(p->right - p->rightIncrement);
        p->bottom = (u16)(p->bottom - p->bottomIncrement);
        p->updateCounter--;
        if (p->blendY != 0)
            p->blendY--;
    }
    WritePreviewWindow();
    return FALSE;
}

// Takes the task over during state 7 of Task_DungeonMapPreview: it waits, tints the picture,
// prints the texts and then waits for a key.
void Task_DrawDungeonMapPreviewFlavorText(u8 taskId)
{
    DungeonMapPreview *p = sDungeonMapPreview;
    switch (p->drawState)
    {
    case 0:
        p->red = 307;
        p->green = 256;
        p->blue = 240;
        p->drawState++;
        break;
    case 1:
        // Holds the untouched picture for 41 calls, then resets the timer because state 3 counts
        // from zero.
        if (++p->timer >= 41)
        {
            p->timer = 0;
            p->drawState++;
        }
        break;
    case 2:
        FillWindowPixelBuffer(WIN_MAP_PREVIEW, PIXEL_FILL(0));
        CopyWindowToVram(WIN_MAP_PREVIEW, COPYWIN_FULL);
        PutWindowTilemap(WIN_MAP_PREVIEW);
        p->drawState++;
        break;
    case 3:
        // After 21 idle calls, timers 21 to 25 tint the palette in five steps. Red falls from 307
        // to 301 on the first and to 277 on the last.
        if (p->timer > 20 && p->timer <= 25)
        {
            p->red = (u16)(p->red - 6);
            p->green = (u16)(p->green - 5);
            p->blue = (u16)(p->blue - 5);
            if (p->mapPreviewInfo != nullptr)
                memcpy(p->palette, p->mapPreviewInfo->palptr, sizeof(p->palette));
            // The tint works on a fresh copy of the preview's colours each time. Tinting the
            // previous result instead would pile the five tones on top of each other.
            TintPalette_CustomTone(p->palette, 48, p->red, p->green, p->blue);
            LoadPalette(p->palette, 13 * 16, sizeof(p->palette));
        }
        else if (p->timer > 25)
        {
            u16 mapsec = PreviewMapsec();
            AddTextPrinterParameterized3(WIN_MAP_PREVIEW, FONT_NORMAL, 4, 0, sRegionMapTextColor_Green, 0xFF,
                                         GetDungeonName(mapsec));
            AddTextPrinterParameterized3(WIN_MAP_PREVIEW, FONT_NORMAL, 2, 14, sRegionMapTextColor_White, 0xFF,
                                         GetDungeonFlavorText(mapsec));
            CopyWindowToVram(WIN_MAP_PREVIEW, COPYWIN_FULL);
            p->drawState++;
        }
        p->timer++;
        break;
    case 4:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            FillWindowPixelBuffer(WIN_MAP_PREVIEW, PIXEL_FILL(0));
            CopyWindowToVram(WIN_MAP_PREVIEW, COPYWIN_FULL);
            // Moves the outer task from state 7 to 8. Without this it would come back to state 7
            // and hand the task over again. The next call goes to default and returns the task.
            p->mainState++;
            p->drawState++;
        }
        break;
    default:
        gTasks[taskId].func = Task_DungeonMapPreview;
        break;
    }
}

void FreeDungeonMapPreview(u8 taskId)
{
    // savedTask is read here because the record holding it is freed below.
    gTasks[taskId].func = sDungeonMapPreview->savedTask;
    HideBg(2);
    SetRegionMapGpuRegs(0);
    DisplayCurrentMapName();
    DisplayCurrentDungeonName();
    UpdateMapsecNameBox();
    DrawDungeonNameBox();
    PrintTopBarTextRight(gText_RegionMap_AButtonGuide);
    Free(sDungeonMapPreview);
    sDungeonMapPreview = nullptr;
}

// --- Opening and closing animation ---

void InitMapOpenAnim(u8 taskId, TaskFunc exitTask)
{
    sMapOpenCloseAnim = (MapOpenCloseAnim *)AllocZeroed(sizeof(MapOpenCloseAnim));
    bool8 ok = sMapOpenCloseAnim != nullptr;
    for (u8 i = 0; ok && i < MAPEDGE_COUNT; i++)
    {
        MapEdge *edge = (MapEdge *)AllocZeroed(sizeof(MapEdge));
        // Stored even when null, so that the clean-up below finds the edges allocated so far and
        // skips the rest.
        sMapOpenCloseAnim->mapEdges[i] = edge;
        if (edge == nullptr)
        {
            ok = FALSE;
            break;
        }
        // Indices 0 to 2 are the left column and 3 to 5 the right, from top to bottom. Index 4
        // gives x = 104 + 32 = 136 and y = 40 + 64 = 104. MoveMapEdges depends on this split at 3.
        edge->x = (s16)(104 + 32 * (i / 3));
        edge->y = (s16)(40 + 64 * (i % 3));
    }
    if (!ok)
    {
        // Without its records the map opens at once.
        FreeMapOpenCloseAnim();
        gTasks[taskId].func = exitTask;
        return;
    }
    SaveRegionMapGpuRegs(0);
    ResetGpuRegs();
    InitScreenForMapOpenAnim();
    HideBg(0);
    HideBg(3);
    sMapOpenCloseAnim->exitTask = exitTask;
    gTasks[taskId].func = Task_MapOpenAnim;
}

// Expects edge->tiles to be unpacked already. The sprite appears at the edge's stored position,
// which is the closed one when opening and the slid-out one when closing.
void CreateMapEdgeSprite(u8 index, u16 tileTag, u16 palTag)
{
    MapEdge *edge = sMapOpenCloseAnim->mapEdges[index];
    edge->tileTag = tileTag;
    edge->palTag = palTag;
    SpriteSheet sheet = {edge->tiles, sizeof(edge->tiles), tileTag};
    SpritePalette pal = {sMapEdge_Pal, palTag};
    sMapEdgeTemplates[index] = {tileTag, palTag, sOamData_MapEdge, sAnims_MapEdge, nullptr,
                                gDummySpriteAffineAnimTable, SpriteCB_MapEdge};
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&pal);
    u8 id = CreateSprite(&sMapEdgeTemplates[index], edge->x, edge->y, 0);
    // Without a free slot the edge has no sprite, but its x still moves, so the slide and the
    // window that follows it work the same.
    if (id == MAX_SPRITES)
        return;
    edge->sprite = &gSprites[id];
    // Hidden until SetMapEdgeInvisibility shows the edges together, once the screen is ready.
    edge->sprite->invisible = TRUE;
}

void CreateMapEdgeSprites(void)
{
    for (u8 i = 0; i < MAPEDGE_COUNT; i++)
        CreateMapEdgeSprite(i, (u16)(MAP_EDGE_TAG_BASE + i), (u16)(MAP_EDGE_TAG_BASE + i));
}

// Takes ten calls: six for the edges, one each for the frame's tiles, its tilemap and the copy of
// its tiles to the background, and a last one that returns TRUE. The literals 6 to 8 continue from
// MAPEDGE_COUNT and must follow it if it changes.
bool8 LoadMapEdgeGfx(void)
{
    MapOpenCloseAnim *anim = sMapOpenCloseAnim;
    u8 state = anim->loadGfxState;
    if (state < MAPEDGE_COUNT)
    {
        MapEdge *edge = anim->mapEdges[state];
        DecompressIntoBuffer(sMapEdge_Gfx[state], edge->tiles, sizeof(edge->tiles));
        CreateMapEdgeSprite(state, (u16)(MAP_EDGE_TAG_BASE + state), (u16)(MAP_EDGE_TAG_BASE + state));
    }
    else if (state == 6)
        DecompressIntoBuffer(sRegionMapFrame_Gfx, anim->tiles, sizeof(anim->tiles));
    else if (state == 7)
        DecompressIntoBuffer(sRegionMapFrame_Tilemap, anim->tilemap, sizeof(anim->tilemap));
    else if (state == 8)
        LoadBgTiles(1, anim->tiles, sizeof(anim->tiles), 0);
    else
        return TRUE;
    anim->loadGfxState++;
    return FALSE;
}

void SetMapEdgeInvisibility(u8 index, bool8 invisible)
{
    for (u8 i = 0; i < MAPEDGE_COUNT; i++)
    {
        if (index != MAPEDGE_ALL && index != i)
            continue;
        MapEdge *edge = sMapOpenCloseAnim->mapEdges[i];
        if (edge != nullptr && edge->sprite != nullptr)
            edge->sprite->invisible = invisible ? 1 : 0;
    }
}

static void ShowSelectedRegionIcons(void)
{
    ShowRegionIcons(GetSelectedRegionMap());
}

// Loads the graphics, fades in from black, slides the edges apart and then clears a white blend
// off the map. One state runs per call, and a state that returns early is repeated.
void Task_MapOpenAnim(u8 taskId)
{
    MapOpenCloseAnim *anim = sMapOpenCloseAnim;
    switch (anim->openState)
    {
    case 0:
        NullVBlankHBlankCallbacks();
        break;
    case 1:
        if (!LoadMapEdgeGfx())
            return;
        break;
    case 2:
        CopyToBgTilemapBufferRect(1, anim->tilemap, 0, 0, 30, 20);
        break;
    case 3:
        CopyBgTilemapBufferToVram(1);
        // The palettes are made black before the VBlank callback returns, so the coloured screen
        // does not flash up before the fade from 16 to 0 begins.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        SetRegionMapVBlankCB();
        break;
    case 4:
        ShowBg(0);
        ShowBg(3);
        ShowBg(1);
        SetMapEdgeInvisibility(MAPEDGE_ALL, FALSE);
        SetGpuWindowDimsToMapEdges();
        break;
    case 5:
        // The slide and its sound wait until the fade is over.
        if (gPaletteFade.active)
            return;
        PlaySE(SE_MAP_OPEN);
        break;
    case 6:
        if (!MoveMapEdgesOutward())
            return;
        break;
    case 7:
        SetPlayerIconInvisibility(FALSE);
        SetMapCursorInvisibility(FALSE);
        break;
    case 8:
        anim->blendY = 15;
        SetGpuRegsToFadeMapToWhite();
        ShowBg(0);
        ShowBg(3);
        ShowSelectedRegionIcons();
        break;
    case 9:
        PrintTopBarTextLeft(gText_RegionMap_DPadMove);
        PrintTopBarTextRight(GetSelectedMapsecType(LAYER_DUNGEON) == MAPSECTYPE_VISITED ? gText_RegionMap_AButtonGuide
                                                                                        : gText_RegionMap_Space);
        ClearOrDrawTopBar(FALSE);
        break;
    case 10:
        for (u16 pal = 0; pal < 5; pal++)
            LoadPalette(&sTopBar_Pal[15], (u16)(pal * 16), sizeof(u16));
        break;
    case 11:
        // These five fills replace row 1 of the frame across its 30 columns: two tiles at each end
        // and one repeated 26 times over columns 2 to 27.
        FillBgTilemapBufferRect(1, 0x002, 0, 1, 1, 1, 2);
        FillBgTilemapBufferRect(1, 0x003, 1, 1, 1, 1, 2);
        FillBgTilemapBufferRect(1, 0x03E, 28, 1, 1, 1, 2);
        FillBgTilemapBufferRect(1, 0x03F, 29, 1, 1, 1, 2);
        FillBgTilemapBufferRect(1, 0x03D, 2, 1, 26, 1, 2);
        CopyBgTilemapBufferToVram(1);
        sq4SongNumStop(SE_MAP_OPEN);
        PlaySE(SE_MAP_OPENED);
        break;
    case 12:
        // Lowers the blend from 15 to 2, one step per call. At 2 the edges are hidden and the rest
        // of the blend is dropped in one go.
        if (anim->blendY != 2)
        {
            anim->blendY--;
            SetBldY(anim->blendY);
            return;
        }
        SetMapEdgeInvisibility(MAPEDGE_ALL, TRUE);
        SetBldY(0);
        break;
    case 13:
        SetRegionMapGpuRegs(0);
        DisplayCurrentDungeonName();
        break;
    default:
        FinishMapOpenAnim(taskId);
        return;
    }
    anim->openState++;
}

void FinishMapOpenAnim(u8 taskId)
{
    // Only the sprites go. The record, with the edges' final positions and tiles, stays for the
    // closing animation.
    FreeMapEdgeSprites();
    gTasks[taskId].func = sMapOpenCloseAnim->exitTask;
}

// The step the edges move by at this point of a slide.
static s16 MapEdgeStep(u8 moveState)
{
    // The slide slows down as it goes: 7 steps of 8, 4 of 5, 4 of 3 and 3 of 2 make 94 pixels, and
    // ten steps of 1 complete the 104. The steps of 1 let the exact comparisons in
    // MoveMapEdgesOutward and MoveMapEdgesInward hit their end value; a new table must not pass
    // 104 before them.
    if (moveState <= 6)
        return 8;
    if (moveState <= 10)
        return 5;
    if (moveState <= 14)
        return 3;
    if (moveState <= 17)
        return 2;
    return 1;
}

// Moves the left edges by -dx and the right ones by +dx.
static void MoveMapEdges(s16 dx)
{
    for (u8 i = 0; i < MAPEDGE_COUNT; i++)
    {
        MapEdge *edge = sMapOpenCloseAnim->mapEdges[i];
        // A negative dx brings the edges together again. The record's x is the master value and
        // the sprite copies it.
        edge->x = (s16)(i < 3 ? edge->x - dx : edge->x + dx);
        if (edge->sprite != nullptr)
            edge->sprite->x = edge->x;
    }
}

bool8 MoveMapEdgesOutward(void)
{
    // Set before the test, so the call that finds the edges at their end still brings the window
    // to their last position.
    SetGpuWindowDimsToMapEdges();
    if (sMapOpenCloseAnim->mapEdges[MAPEDGE_TOP_LEFT]->x == 0)
        return TRUE;
    MoveMapEdges(MapEdgeStep(sMapOpenCloseAnim->moveState));
    sMapOpenCloseAnim->moveState++;
    return FALSE;
}

bool8 MoveMapEdgesInward(void)
{
    SetGpuWindowDimsToMapEdges();
    // 104 is the left column's starting x from InitMapOpenAnim. The distance equals the outward
    // one, so the same steps fit, provided moveState starts at 0.
    if (sMapOpenCloseAnim->mapEdges[MAPEDGE_TOP_LEFT]->x == 104)
        return TRUE;
    MoveMapEdges((s16)-MapEdgeStep(sMapOpenCloseAnim->moveState));
    sMapOpenCloseAnim->moveState++;
    return FALSE;
}

// Keeps window 0 between the x of the left edges and that of the right ones, at a fixed height
// from 16 to 160, so the map is uncovered as they part.
void SetGpuWindowDimsToMapEdges(void)
{
    GpuWindowParams rect = {(u16)sMapOpenCloseAnim->mapEdges[MAPEDGE_TOP_LEFT]->x, 16,
                            (u16)sMapOpenCloseAnim->mapEdges[MAPEDGE_TOP_RIGHT]->x, 160};
    SetGpuWindowDims(0, &rect);
}

static void InitScreenForMapAnim(s16 inset)
{
    SetBldCnt(0, 0x02, 0);
    SetWinIn(0x12, 0);
    SetWinOut(0x10);
    // The inset narrows the window on both sides. On opening, 104 + 8 and 136 - 8 leave a strip
    // from 112 to 128.
    GpuWindowParams rect = {(u16)(sMapOpenCloseAnim->mapEdges[MAPEDGE_TOP_LEFT]->x + inset), 16,
                            (u16)(sMapOpenCloseAnim->mapEdges[MAPEDGE_TOP_RIGHT]->x - inset), 160};
    SetGpuWindowDims(0, &rect);
    SetDispCnt(0, FALSE);
}

void InitScreenForMapOpenAnim(void)
{
    InitScreenForMapAnim(8);
}

void InitScreenForMapCloseAnim(void)
{
    InitScreenForMapAnim(16);
}

void SetGpuRegsToFadeMapToWhite(void)
{
    static const GpuWindowParams kMapArea = {24, 16, 216, 160};
    SetGpuReg(REG_OFFSET_BLDCNT, 0x2A9);
    SetBldY(sMapOpenCloseAnim->blendY);
    SetWinIn(0x37, 0);
    SetWinOut(0x12);
    SetGpuWindowDims(0, &kMapArea);
    SetDispCnt(0, FALSE);
}

// Reuses the record left by the opening animation, including its exitTask. If there is no record,
// the task's function is left as it was.
void DoMapCloseAnim(u8 taskId)
{
    if (sMapOpenCloseAnim == nullptr)
        return;
    sMapOpenCloseAnim->closeState = 0;
    gTasks[taskId].func = Task_MapCloseAnim;
}

void Task_MapCloseAnim(u8 taskId)
{
    MapOpenCloseAnim *anim = sMapOpenCloseAnim;
    switch (anim->closeState)
    {
    case 0:
        ClearOrDrawTopBar(TRUE);
        CopyWindowToVram(WIN_TOPBAR_LEFT, COPYWIN_FULL);
        CopyWindowToVram(WIN_TOPBAR_RIGHT, COPYWIN_FULL);
        break;
    case 1:
        // The tiles are still unpacked in the edge records from the opening, so no loading states
        // are needed here.
        CreateMapEdgeSprites();
        break;
    case 2:
        // Also overwrites entry 0, which state 10 of the opening had set to the top bar's colour.
        LoadPalette(sRegionMap_Pal, 0, sizeof(sRegionMap_Pal));
        break;
    case 3:
        SetMapEdgeInvisibility(MAPEDGE_ALL, FALSE);
        SetPlayerIconInvisibility(TRUE);
        SetMapCursorInvisibility(TRUE);
        HideAllIcons();
        // The opening left moveState at 28 and blendY at 2. Unless both are reset, the slide would
        // creep along by 1 and the blend would not start from zero.
        anim->moveState = 0;
        anim->blendY = 0;
        break;
    case 4:
        SetGpuRegsToFadeMapToWhite();
        break;
    case 5:
        // Raises the blend to 15 over fifteen calls before the edges begin to move.
        if (anim->blendY < 15)
        {
            anim->blendY++;
            SetBldY(anim->blendY);
            return;
        }
        SetBldY(15);
        break;
    case 6:
        InitScreenForMapCloseAnim();
        SetGpuWindowDimsToMapEdges();
        PlaySE(SE_MAP_CLOSE);
        break;
    case 7:
        if (!MoveMapEdgesInward())
            return;
        break;
    default:
        // The record stays allocated after this; FreeMapOpenCloseAnim releases it.
        gTasks[taskId].func = anim->exitTask;
        return;
    }
    anim->closeState++;
}

void FreeMapEdgeSprites(void)
{
    for (MapEdge *edge : sMapOpenCloseAnim->mapEdges)
    {
        if (edge == nullptr || edge->sprite == nullptr)
            continue;
        // Saves the position before the sprite goes, so that CreateMapEdgeSprites can bring the
        // edge back at the same place.
        edge->x = edge->sprite->x;
        edge->y = edge->sprite->y;
        DestroySprite(edge->sprite);
        FreeSpriteTilesByTag(edge->tileTag);
        FreeSpritePaletteByTag(edge->palTag);
        edge->sprite = nullptr;
    }
}

// Copes with a record that is only partly built, as InitMapOpenAnim uses it when an allocation
// fails. A further call finds the null pointer and returns.
void FreeMapOpenCloseAnim(void)
{
    if (sMapOpenCloseAnim == nullptr)
        return;
    // The sprites are reached through the edge records, so they must be destroyed before those are
    // freed.
    FreeMapEdgeSprites();
    for (MapEdge *&edge : sMapOpenCloseAnim->mapEdges)
    {
        if (edge != nullptr)
            Free(edge);
        edge = nullptr;
    }
    Free(sMapOpenCloseAnim);
    sMapOpenCloseAnim = nullptr;
}

// Does nothing, because MoveMapEdges sets the sprites' positions directly.
void SpriteCB_MapEdge(Sprite *sprite)
{
    (void)sprite;
}
