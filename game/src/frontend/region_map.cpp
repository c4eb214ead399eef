// The region map screen: its working record and permissions, its set-up,
// main task, name boxes and top bar, and the names of map sections that the
// rest of the game prints. It also holds the blend and window register
// helpers the screen and its overlays use.
#include "frontend/region_map.h"

#include "constants/characters.h"
#include "frontend/fly_map.h"
#include "frontend/region_map_overlays.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// --- Game data ---

typedef bool8 RegionMapPermissionRow[MAPPERM_COUNT];
// One island region's sections, at most 30, ended early by MAPSEC_NONE. RegionOfMapsec takes row 0
// as region 1, since the home region has no list.
typedef u8 QuenbyMapsecRow[30];

PC_ASSET_DATA(RegionMapPermissionRow, sRegionMapPermissions, REGIONMAP_TYPE_COUNT);
PC_ASSET_DATA(QuenbyMapsecRow, sQuenbyMapsecs, 3);
// Holds addresses rather than host pointers, so an entry has to pass through CopyNameText before
// it can be read. The index is the section minus MAPSEC_FIRST.
PC_ASSET_DATA(PcAddr, sMapNames, MAPSEC_COUNT);
PC_ASSET_ADDRS(sMapNames, 0, sizeof(PcAddr));
PC_ASSET_RECORD(PcAddr, sMapsecName_JADEFORD_DEPT_);
PC_ASSET_ADDRS(sMapsecName_JADEFORD_DEPT_, 0, sizeof(PcAddr));

PC_ASSET_DATA(BgTemplate, sRegionMapBgTemplates, 4);
PC_ASSET_DATA(WindowTemplate, sRegionMapWindowTemplates, REGION_MAP_WINDOW_COUNT + 1);
PC_ASSET_DATA(u8, sRegionMapTextColor_White, 3);
PC_ASSET_DATA(u8, sRegionMapTextColor_Green, 3);
PC_ASSET_DATA(u8, sRegionMapTextColor_Red, 3);
PC_ASSET_DATA(u8, sRegionMapTopBarTextColors, 3);
PC_ASSET_DATA(u8, sRegionMap_Gfx, REGION_MAP_GFX_CAPACITY);
PC_ASSET_DATA(u8, sRegionMapFrame_Gfx, REGION_MAP_GFX_CAPACITY);
PC_ASSET_DATA(RegionMapTilemapData, sRegionMap_Tilemaps, 4);
PC_ASSET_DATA(u8, sRegionMapFrame_Tilemap, REGION_MAP_TILEMAP_CAPACITY);
PC_ASSET_DATA(u16, sTopBar_Pal, 16);
// Five palettes of sixteen colours, which is why the framed map replaces the first colour of
// exactly five.
PC_ASSET_DATA(u16, sRegionMap_Pal, 80);
PC_ASSET_DATA(u8, gText_RegionMap_DPadMove, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegionMap_Space, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegionMap_AButtonGuide, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegionMap_AButtonSwitch, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegionMap_AButtonCancel, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegionMap_AButtonCancel2, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegionMap_AButtonOK, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegionMap_UpDownPick, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegionMap_NoData, REGION_MAP_TEXT_CAPACITY);

// The dungeon name's colours by type: visited, then not yet visited.
static const u8 *const sTextColorTable[] = {sRegionMapTextColor_Green, sRegionMapTextColor_Red};

// The two name boxes.
static const GpuWindowParams sMapsecNameWindowDims[2] = {{24, 16, 144, 32}, {24, 32, 144, 48}};

// Null while the screen is closed. The accessors test for that and give a default; the set-up,
// task and drawing functions do not and need an open record. IsJadefordDeptStoreMapsec uses it to
// tell whether the map is open.
RegionMap *sRegionMap;

#define FONT_SMALL 0
#define FONT_NORMAL 2
#define TEXT_SKIP_DRAW 0xFF
#define SE_SELECT 5
#define SE_NAMED_PLACE 101
#define SE_MAP_BUTTON_HINT 225
#define DISPCNT_OBJ_1D_MAP_WIN01 0x6040
#define SWITCH_BUTTON_TILE 0xF0
#define ISLAND_COVER_TILE 3

// --- Screen ---

static void VBlankCB_RegionMap(void);

// Opens the record with the type; FALSE when no memory is left.
static bool8 OpenRegionMapRecord(u8 type, MainCallback exitCallback)
{
    sRegionMap = (RegionMap *)AllocZeroed(sizeof(RegionMap));
    if (sRegionMap == nullptr)
    {
        // Without a record the exit callback is not used, and the game goes straight back to the
        // field.
        SetMainCallback2(CB2_ReturnToField);
        return FALSE;
    }
    // An unknown type becomes the normal map, as the type indexes the permission table in
    // InitRegionMapType, which runs just below and so needs it set first.
    sRegionMap->type = type < REGIONMAP_TYPE_COUNT ? type : (u8)REGIONMAP_TYPE_NORMAL;
    sRegionMap->savedCallback = exitCallback;
    sRegionMap->mainState = 0;
    sRegionMap->openState = 0;
    sRegionMap->loadGfxState = 0;
    gExitStairsMovementDisabled = TRUE;
    InitRegionMapType();
    SetMainCallback2(CB2_OpenRegionMap);
    return TRUE;
}

// Leaves the exit callback null, so FreeRegionMap returns through gMain.savedCallback, which the
// caller must have set.
void InitRegionMap(u8 type)
{
    OpenRegionMapRecord(type, nullptr);
}

void InitRegionMapWithExitCB(u8 type, MainCallback exitCallback)
{
    OpenRegionMapRecord(type, exitCallback);
}

// The region a section lies in: the home region up to 142, else the first
// island row that lists it, else the home region.
static u8 RegionOfMapsec(u8 mapsec)
{
    if (mapsec <= 142)
        return REGIONMAP_VARDA;
    for (u8 row = 0; row < 3; row++)
        for (u8 i = 0; i < 30 && sQuenbyMapsecs[row][i] != MAPSEC_NONE; i++)
            if (sQuenbyMapsecs[row][i] == mapsec)
                return (u8)(row + 1);
    return REGIONMAP_VARDA;
}

// Copies the type's permissions into the record, where one can be withdrawn without touching the
// shared table: the switch button goes until FLAG_ISLAND_MAP_1 is set. The map opens on the
// player's own region.
void InitRegionMapType(void)
{
    u8 type = sRegionMap->type;
    sRegionMap->mainTask = type == REGIONMAP_TYPE_FLY ? Task_FlyMap : Task_RegionMap;
    for (u8 i = 0; i < MAPPERM_COUNT; i++)
        sRegionMap->permissions[i] = sRegionMapPermissions[type][i] ? TRUE : FALSE;
    if (!FlagGet(FLAG_ISLAND_MAP_1))
        sRegionMap->permissions[MAPPERM_HAS_SWITCH_BUTTON] = FALSE;
    u8 region = RegionOfMapsec(gMapHeader.regionMapSectionId);
    sRegionMap->selectedRegion = region;
    sRegionMap->playersRegion = region;
}

void CB2_RegionMap(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

static void InitRegionMapBgs(void)
{
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sRegionMapBgTemplates, 4);
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
    InitWindows(sRegionMapWindowTemplates);
    DeactivateAllTextPrinters();
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_1D_MAP_WIN01);
    // Layers 0 to 2 draw into buffers inside the record, so the record has to outlive their use.
    // Layer 3 gets none, which is why BufferRegionMapBg copies a map only for layers below 3.
    for (u8 bg = 0; bg < 3; bg++)
        SetBgTilemapBuffer(bg, sRegionMap->bgTilemapBuffers[bg]);
    // Clears the two window bits set above, then turns window 0 on, and window 1 only if a dungeon
    // is under the cursor.
    UpdateMapsecNameBox();
}

// openState picks one step a call. Step 3 repeats until the graphics are in, because step 5 reads
// the layouts unpacked there. The last step hands over to the main task and is not counted on.
void CB2_OpenRegionMap(void)
{
    switch (sRegionMap->openState)
    {
    case 0:
        NullVBlankHBlankCallbacks();
        break;
    case 1:
        InitRegionMapBgs();
        break;
    case 2:
        ResetSpriteData();
        ResetPaletteFade();
        FreeAllSpritePalettes();
        ResetTasks();
        ScanlineEffect_Stop();
        break;
    case 3:
        if (!LoadRegionMapGfx())
            return;
        break;
    case 4:
        FillBgTilemapBufferRect_Palette0(1, 0, 0, 0, 30, 20);
        CopyBgTilemapBufferToVram(1);
        break;
    case 5:
        BufferRegionMapBg(0, sRegionMap->layouts[sRegionMap->selectedRegion]);
        CopyBgTilemapBufferToVram(0);
        // Fly and other special types get the frame map, kept as layout 4 behind the four regions,
        // on layer 1.
        if (sRegionMap->type != REGIONMAP_TYPE_NORMAL)
        {
            BufferRegionMapBg(1, sRegionMap->layouts[4]);
            CopyBgTilemapBufferToVram(1);
        }
        break;
    case 6:
        DisplayCurrentMapName();
        PutWindowTilemap(WIN_MAP_NAME);
        break;
    case 7:
        DisplayCurrentDungeonName();
        PutWindowTilemap(WIN_DUNGEON_NAME);
        break;
    case 8:
        // Layers 0 and 3 stay hidden for the open animation that Task_RegionMap starts. Without
        // it, ShowMapLayers shows them there.
        if (GetRegionMapPermission(MAPPERM_HAS_OPEN_ANIM))
        {
            HideBg(0);
            HideBg(3);
        }
        break;
    default:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        CreateTask(sRegionMap->mainTask, 0);
        SetMainCallback2(CB2_RegionMap);
        SetVBlankCallback(VBlankCB_RegionMap);
        return;
    }
    sRegionMap->openState++;
}

// Loads one part a call and returns TRUE only from the last, so the caller has to keep calling.
// The state counts from 0 to 9 and stays at 9.
bool8 LoadRegionMapGfx(void)
{
    bool8 framed = sRegionMap->type != REGIONMAP_TYPE_NORMAL;
    switch (sRegionMap->loadGfxState)
    {
    case 0:
        LoadPalette(sTopBar_Pal, 12 * 16, sizeof(sTopBar_Pal));
        break;
    case 1:
        LoadPalette(sRegionMap_Pal, 0, sizeof(sRegionMap_Pal));
        // Has to follow the full palette load, which would otherwise put the undarkened colours
        // back.
        TintMapEdgesPalette();
        if (framed)
            for (u16 pal = 0; pal < 5; pal++)
                LoadPalette(&sTopBar_Pal[15], (u16)(pal * 16), sizeof(u16));
        break;
    case 2:
        ResetTempTileDataBuffers();
        break;
    case 3:
        DecompressAndCopyTileDataToVram(0, sRegionMap_Gfx, 0, 0, 0);
        if (framed)
            DecompressAndCopyTileDataToVram(1, sRegionMapFrame_Gfx, 0, 0, 0);
        break;
    case 4:
        // TRUE means that the buffers cannot be freed yet; the state then stays at 4 and the next
        // call asks again.
        if (FreeTempTileDataBuffersIfPossible())
            return FALSE;
        break;
    case 5:
    case 6:
    case 7:
    case 8:
    {
        // States 5 to 8 unpack regions 0 to 3, one map a call.
        u8 region = (u8)(sRegionMap->loadGfxState - 5);
        DecompressIntoBuffer(sRegionMap_Tilemaps[region], sRegionMap->layouts[region],
                             sizeof(sRegionMap->layouts[region]));
        break;
    }
    default:
        DecompressIntoBuffer(sRegionMapFrame_Tilemap, sRegionMap->layouts[4], sizeof(sRegionMap->layouts[4]));
        return TRUE;
    }
    sRegionMap->loadGfxState++;
    return FALSE;
}

// Darkens palette 2, colours 32 to 47, then loads colour 47 once more from the source so that the
// last one keeps its full brightness. The work is done on a copy, as sRegionMap_Pal is also the
// source for later loads.
void TintMapEdgesPalette(void)
{
    u16 colors[16];
    for (u16 i = 0; i < 16; i++)
        colors[i] = sRegionMap_Pal[32 + i];
    RegionMap_DarkenPalette(colors, 16, 95);
    LoadPalette(colors, 2 * 16, sizeof(colors));
    LoadPalette(&sRegionMap_Pal[47], 47, sizeof(u16));
}

// Fills buffers only; the caller sends them with CopyBgTilemapBufferToVram. The button and the
// island covers go on layer 0 whatever bg is, and after the map, which would overwrite them.
void BufferRegionMapBg(u8 bg, const u16 *map)
{
    if (bg < 3)
    {
        u16 *buffer = sRegionMap->bgTilemapBuffers[bg];
        // The map is 30 tiles wide and the layer 32, so map entry 30, the start of row 1, lands at
        // buffer entry 32. The two columns left over repeat the map's first tile.
        for (u16 row = 0; row < 20; row++)
            for (u16 col = 0; col < 32; col++)
                buffer[row * 32 + col] = col < 30 ? map[row * 30 + col] : map[0];
    }
    if (GetRegionMapPermission(MAPPERM_HAS_SWITCH_BUTTON))
    {
        u16 *buffer = sRegionMap->bgTilemapBuffers[0];
        // The button takes columns 24 to 26 of rows 14 to 16 in palette 3. Its rows lie 0x10 tiles
        // apart, so the top left entry is 0x30F0 and the one below it 0x3100.
        for (u16 row = 0; row < 3; row++)
            for (u16 col = 0; col < 3; col++)
                buffer[(14 + row) * 32 + 24 + col] = (u16)((3 << 12) | (SWITCH_BUTTON_TILE + 0x10 * row + col));
    }
    // The event islands stay covered until their world-map flags are set,
    // also while the switch-map menu previews their region.
    u8 region = sSwitchMapMenu != nullptr ? sSwitchMapMenu->currentSelection : sRegionMap->selectedRegion;
    if (region == REGIONMAP_QUENBY45 && !FlagGet(FLAG_WORLD_MAP_EVENT_ISLAND_1))
        FillBgTilemapBufferRect_Palette0(0, ISLAND_COVER_TILE, 13, 11, 3, 2);
    if (region == REGIONMAP_QUENBY67 && !FlagGet(FLAG_WORLD_MAP_EVENT_ISLAND_2))
        FillBgTilemapBufferRect_Palette0(0, ISLAND_COVER_TILE, 21, 16, 3, 3);
}

static bool8 CursorOn(s16 x, s16 y)
{
    return GetMapCursorX() == (u16)x && GetMapCursorY() == (u16)y;
}

static bool8 CursorOnSwitchButton(void)
{
    return CursorOn(MAP_SWITCH_BUTTON_X, MAP_SWITCH_BUTTON_Y) && GetRegionMapPermission(MAPPERM_HAS_SWITCH_BUTTON);
}

static bool8 CursorOnCancelButton(void)
{
    return CursorOn(MAP_CANCEL_BUTTON_X, MAP_CANCEL_BUTTON_Y);
}

// The right hint after the cursor stopped.
static void PrintRightHintForCursor(void)
{
    // A dungeon comes before the buttons. If the type has no preview permission, nothing is
    // printed for a dungeon and the earlier hint stays.
    if (GetDungeonMapsecUnderCursor() != MAPSEC_NONE)
    {
        if (GetRegionMapPermission(MAPPERM_HAS_MAP_PREVIEW))
            PrintTopBarTextRight(GetSelectedMapsecType(LAYER_DUNGEON) == MAPSECTYPE_VISITED
                                     ? gText_RegionMap_AButtonGuide
                                     : gText_RegionMap_Space);
    }
    else if (CursorOnSwitchButton())
        PrintTopBarTextRight(gText_RegionMap_AButtonSwitch);
    else if (CursorOnCancelButton())
        PrintTopBarTextRight(gText_RegionMap_AButtonCancel);
    else
        PrintTopBarTextRight(gText_RegionMap_Space);
}

static void ShowMapLayers(void)
{
    ShowBg(0);
    ShowBg(3);
    ShowBg(1);
}

// mainState takes the screen through icons, opening, first names, input, close animation, fade and
// release. An overlay can take over the task in state 3; SaveMainMapTask is handed to it as the
// way to put the main function back.
void Task_RegionMap(u8 taskId)
{
    switch (sRegionMap->mainState)
    {
    case 0:
        InitMapIcons(sRegionMap->selectedRegion, taskId, sRegionMap->mainTask);
        CreateMapCursor(0, 0);
        CreatePlayerIcon(1, 1);
        sRegionMap->mainState++;
        break;
    case 1:
        if (GetRegionMapPermission(MAPPERM_HAS_OPEN_ANIM))
            InitMapOpenAnim(taskId, sRegionMap->mainTask);
        else
        {
            ShowMapLayers();
            PrintTopBarTextLeft(gText_RegionMap_DPadMove);
            PrintTopBarTextRight(gText_RegionMap_Space);
            ClearOrDrawTopBar(FALSE);
            SetPlayerIconInvisibility(FALSE);
            SetMapCursorInvisibility(FALSE);
            SetFlyIconInvisibility(sRegionMap->selectedRegion, MAP_ICON_ALL, FALSE);
            SetDungeonIconInvisibility(sRegionMap->selectedRegion, MAP_ICON_ALL, FALSE);
        }
        // Counted on also when the animation was started, so that when this function runs again it
        // goes on with state 2 and does not start it twice.
        sRegionMap->mainState++;
        break;
    case 2:
        // The names wait until both the fade and the pending layer copies are done.
        if (gPaletteFade.active || IsDma3ManagerBusyWithBgCopy())
            break;
        DisplayCurrentMapName();
        PutWindowTilemap(WIN_MAP_NAME);
        DisplayCurrentDungeonName();
        PutWindowTilemap(WIN_DUNGEON_NAME);
        sRegionMap->mainState++;
        break;
    case 3:
        switch (GetRegionMapInput())
        {
        case MAP_INPUT_MOVE_START:
            ResetCursorSnap();
            break;
        case MAP_INPUT_MOVE_END:
            DisplayCurrentMapName();
            DisplayCurrentDungeonName();
            DrawDungeonNameBox();
            PlaySEForSelectedMapsec();
            PrintRightHintForCursor();
            break;
        case MAP_INPUT_A_BUTTON:
            if (GetSelectedMapsecType(LAYER_DUNGEON) == MAPSECTYPE_VISITED &&
                GetRegionMapPermission(MAPPERM_HAS_MAP_PREVIEW))
                InitDungeonMapPreview(0, taskId, SaveMainMapTask);
            break;
        case MAP_INPUT_SWITCH:
            InitSwitchMapMenu(sRegionMap->selectedRegion, taskId, SaveMainMapTask);
            break;
        case MAP_INPUT_CANCEL:
            sRegionMap->mainState++;
            break;
        default:
            break;
        }
        break;
    case 4:
        // Set before the close animation is called, so that the next run of this function begins
        // the fade.
        sRegionMap->mainState = 5;
        if (GetRegionMapPermission(MAPPERM_HAS_OPEN_ANIM))
            DoMapCloseAnim(taskId);
        break;
    case 5:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sRegionMap->mainState++;
        break;
    default:
        if (!gPaletteFade.active)
            FreeRegionMap(taskId);
        break;
    }
}

// Relies on the order of the section types: those up to MAPSECTYPE_ROUTE are silent, and higher
// ones on either layer play the sound once. MAPSEC_ROUTE_HEAL_1 is left out altogether.
void PlaySEForSelectedMapsec(void)
{
    if (GetMapsecUnderCursor() == MAPSEC_ROUTE_HEAL_1)
        return;
    if (GetSelectedMapsecType(LAYER_MAP) > MAPSECTYPE_ROUTE || GetSelectedMapsecType(LAYER_DUNGEON) > MAPSECTYPE_ROUTE)
        PlaySE(SE_NAMED_PLACE);
    if (CursorOnSwitchButton() || CursorOnCancelButton())
        PlaySE(SE_MAP_BUTTON_HINT);
}

// The record goes last, since the permission test and the exit callback are still read from it and
// the layer buffers lie inside it.
void FreeRegionMap(u8 taskId)
{
    if (GetRegionMapPermission(MAPPERM_HAS_OPEN_ANIM))
        FreeMapOpenCloseAnim();
    FreeMapIcons();
    FreeMapCursor();
    FreePlayerIcon();
    FreeAndResetGpuRegs();
    DestroyTask(taskId);
    FreeAllWindowBuffers();
    SetMainCallback2(sRegionMap->savedCallback != nullptr ? sRegionMap->savedCallback : gMain.savedCallback);
    Free(sRegionMap);
    sRegionMap = nullptr;
}

static void VBlankCB_RegionMap(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void NullVBlankHBlankCallbacks(void)
{
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
}

void SetRegionMapVBlankCB(void)
{
    SetVBlankCallback(VBlankCB_RegionMap);
}

// --- Name boxes and top bar ---

void UpdateMapsecNameBox(void)
{
    ResetGpuRegs();
    // The darken bits 0xC0 are already part of 0xD1, so the effect argument is 0. The inside value
    // 0x39 holds the effect bit 0x20 and the outside value 0x1B does not, so the map darkens
    // behind the name boxes only.
    SetBldCnt(0, 0xD1, 0);
    SetBldY(6);
    SetWinIn(0x39, 0x39);
    SetWinOut(0x1B);
    SetGpuWindowDims(0, &sMapsecNameWindowDims[0]);
    SetGpuWindowDims(1, &sMapsecNameWindowDims[1]);
    SetDispCnt(0, FALSE);
    if (GetDungeonMapsecUnderCursor() != MAPSEC_NONE)
        SetDispCnt(1, FALSE);
}

void DisplayCurrentMapName(void)
{
    ClearWindowTilemap(WIN_MAP_NAME);
    FillWindowPixelBuffer(WIN_MAP_NAME, PIXEL_FILL(0));
    u16 mapsec = GetMapsecUnderCursor();
    if (mapsec == MAPSEC_NONE)
    {
        static const GpuWindowParams kEmpty = {0, 0, 0, 0};
        // With no place under the cursor the window shrinks to nothing, which takes the darkened
        // box away with the name.
        SetGpuWindowDims(0, &kEmpty);
        return;
    }
    GetMapName(sRegionMap->mapName, mapsec, 0);
    AddTextPrinterParameterized3(WIN_MAP_NAME, FONT_NORMAL, 2, 2, sRegionMapTextColor_White, 0, sRegionMap->mapName);
    PutWindowTilemap(WIN_MAP_NAME);
    CopyWindowToVram(WIN_MAP_NAME, COPYWIN_GFX);
    SetGpuWindowDims(0, &sMapsecNameWindowDims[0]);
}

// Sets only the edges of window 1. Whether the box shows depends on the display bit that
// DisplayCurrentDungeonName turns on or off.
void DrawDungeonNameBox(void)
{
    SetGpuWindowDims(1, &sMapsecNameWindowDims[1]);
}

// Copies a name text named by its address into a name buffer.
static u8 *CopyNameText(u8 *dest, PcAddr text);

void DisplayCurrentDungeonName(void)
{
    // Turned off first and back on only when there is a dungeon, so the early return leaves no
    // empty box.
    SetDispCnt(1, TRUE);
    ClearWindowTilemap(WIN_DUNGEON_NAME);
    u16 mapsec = GetDungeonMapsecUnderCursor();
    if (mapsec == MAPSEC_NONE)
        return;
    SetDispCnt(1, FALSE);
    FillWindowPixelBuffer(WIN_DUNGEON_NAME, PIXEL_FILL(0));
    // The range test keeps the index inside sMapNames; any other section prints an empty name.
    if (mapsec >= MAPSEC_FIRST && mapsec <= MAPSEC_LAST)
        CopyNameText(sRegionMap->dungeonName, sMapNames[mapsec - MAPSEC_FIRST]);
    else
        sRegionMap->dungeonName[0] = EOS;
    // A dungeon of no flag (route) prints as a visited one.
    bool8 notVisited = GetSelectedMapsecType(LAYER_DUNGEON) == MAPSECTYPE_NOT_VISITED;
    AddTextPrinterParameterized3(WIN_DUNGEON_NAME, FONT_NORMAL, 12, 2, sTextColorTable[notVisited ? 1 : 0], 0,
                                 sRegionMap->dungeonName);
    PutWindowTilemap(WIN_DUNGEON_NAME);
    CopyWindowToVram(WIN_DUNGEON_NAME, COPYWIN_FULL);
}

void ClearMapsecNameText(void)
{
    FillWindowPixelBuffer(WIN_MAP_NAME, PIXEL_FILL(0));
    CopyWindowToVram(WIN_MAP_NAME, COPYWIN_FULL);
    FillWindowPixelBuffer(WIN_DUNGEON_NAME, PIXEL_FILL(0));
    CopyWindowToVram(WIN_DUNGEON_NAME, COPYWIN_FULL);
}

// Screens with the open animation fill behind the text with colour 0, the others with colour 15.
// The text is only put into the window, so the copy at the end is what shows it.
static void PrintTopBarText(u8 windowId, const u8 *text, u8 copyMode)
{
    FillWindowPixelBuffer(windowId, GetRegionMapPermission(MAPPERM_HAS_OPEN_ANIM) ? PIXEL_FILL(0) : PIXEL_FILL(15));
    AddTextPrinterParameterized3(windowId, FONT_SMALL, 0, 0, sRegionMapTopBarTextColors, TEXT_SKIP_DRAW, text);
    CopyWindowToVram(windowId, copyMode);
}

// Sends the pixels alone; the window's map goes to video memory with ClearOrDrawTopBar.
void PrintTopBarTextLeft(const u8 *text)
{
    PrintTopBarText(WIN_TOPBAR_LEFT, text, COPYWIN_GFX);
}

void PrintTopBarTextRight(const u8 *text)
{
    PrintTopBarText(WIN_TOPBAR_RIGHT, text, COPYWIN_FULL);
}

void ClearOrDrawTopBar(bool8 clear)
{
    // Works on all window numbers from left to right, so the top bar's windows must keep adjacent
    // numbers.
    for (u8 w = WIN_TOPBAR_LEFT; w <= WIN_TOPBAR_RIGHT; w++)
    {
        if (clear)
            ClearWindowTilemap(w);
        else
            PutWindowTilemap(w);
        // The layer's map goes to video memory with the change.
        CopyWindowToVram(w, COPYWIN_MAP);
    }
}

// --- Accessors ---

bool8 GetRegionMapPermission(u8 perm)
{
    // With no map open each permission reads as FALSE, so other code may ask at any time.
    if (sRegionMap == nullptr || perm >= MAPPERM_COUNT)
        return FALSE;
    return sRegionMap->permissions[perm];
}

u8 GetSelectedRegionMap(void)
{
    return sRegionMap != nullptr ? sRegionMap->selectedRegion : (u8)REGIONMAP_VARDA;
}

u8 GetRegionMapPlayerIsOn(void)
{
    return sRegionMap != nullptr ? sRegionMap->playersRegion : (u8)REGIONMAP_VARDA;
}

// Ignores a region out of range, as the value is used to index the layouts. It changes the record
// only; the map has to be buffered and copied again to show it.
void SetSelectedRegionMap(u8 region)
{
    if (sRegionMap != nullptr && region < REGIONMAP_COUNT)
        sRegionMap->selectedRegion = region;
}

void SetRegionMapPlayerIsOn(u8 region)
{
    if (sRegionMap != nullptr && region < REGIONMAP_COUNT)
        sRegionMap->playersRegion = region;
}

// Null has two meanings: no map is open, or it was opened without an exit callback.
MainCallback GetRegionMapSavedCallback(void)
{
    return sRegionMap != nullptr ? sRegionMap->savedCallback : nullptr;
}

// Changes the function kept in the record, not the running task, which takes it up through
// SaveMainMapTask.
void SetMainMapTask(TaskFunc func)
{
    if (sRegionMap != nullptr)
        sRegionMap->mainTask = func;
}

TaskFunc GetMainMapTask(void)
{
    return sRegionMap != nullptr ? sRegionMap->mainTask : nullptr;
}

// Puts the kept main function back into the task, which gives control back to the map after an
// overlay. It needs an open map.
void SaveMainMapTask(u8 taskId)
{
    gTasks[taskId].func = sRegionMap->mainTask;
}

// --- Section names ---

bool8 IsJadefordDeptStoreMapsec(u16 mapsec)
{
    // While the map is open the city keeps its own name; the store's name is only for prints
    // elsewhere in the game.
    if (sRegionMap != nullptr || mapsec != MAPSEC_JADEFORD_CITY)
        return FALSE;
    return gSaveBlock1Ptr->location.mapGroup == 10 && gSaveBlock1Ptr->location.mapNum >= 0 &&
           gSaveBlock1Ptr->location.mapNum <= 6;
}

// Copies at most a name's length of a text named by its address, stopping
// at the end of the place that holds it; an address that names nothing
// gives an empty name.
static u8 *CopyNameText(u8 *dest, PcAddr text)
{
    const u8 *src = (const u8 *)PcPtrAt(text);
    // A null source gives no room, so the loop below ends before it reads a character.
    u32 room = src != nullptr ? PcPlaceRoom(text) : 0;
    u32 n = 0;
    while (n < room && n < MAPSEC_NAME_LENGTH && src[n] != EOS)
    {
        dest[n] = src[n];
        n++;
    }
    // After a full-length name this writes at MAPSEC_NAME_LENGTH, so dest needs one place more
    // than that.
    dest[n] = EOS;
    return dest + n;
}

// Writes the section's name and returns the place of its EOS. A fill pads a short name with spaces
// but does not cut a longer one: fill 8 adds three spaces to a five-letter name.
u8 *GetMapName(u8 *dest, u16 mapsec, u16 fill)
{
    // Every caller's buffer holds a name's length and the end.
    if (fill > MAPSEC_NAME_LENGTH)
        fill = MAPSEC_NAME_LENGTH;
    if (mapsec >= MAPSEC_FIRST && mapsec <= MAPSEC_LAST)
    {
        PcAddr text = IsJadefordDeptStoreMapsec(mapsec) ? sMapsecName_JADEFORD_DEPT_ : sMapNames[mapsec - MAPSEC_FIRST];
        u8 *end = CopyNameText(dest, text);
        if (fill != 0)
        {
            while (end - dest < fill)
                *end++ = CHAR_SPACE;
            *end = EOS;
        }
        return end;
    }
    // A section outside the list gives blanks, not an empty text: with no fill asked for, a full
    // name's length of them.
    if (fill == 0)
        fill = MAPSEC_NAME_LENGTH;
    for (u16 i = 0; i < fill; i++)
        *dest++ = CHAR_SPACE;
    *dest = EOS;
    return dest;
}

u8 *GetMapNameGeneric(u8 *dest, u16 mapSec)
{
    return GetMapName(dest, mapSec, 0);
}

u8 *GetMapNameGeneric_(u8 *dest, u16 mapSec)
{
    return GetMapName(dest, mapSec, 0);
}

// --- Graphics registers ---

#define DISPCNT_WIN0_BIT 0x2000
#define DISPCNT_WIN1_BIT 0x4000

// Saving and restoring walk these fields as one array from bldcnt on, so their order and number
// must match kSavedRegs.
struct RegionMapGpuRegs
{
    u16 bldcnt;
    u16 bldy;
    u16 bldalpha;
    u16 winin;
    u16 winout;
    u16 win0h;
    u16 win1h;
    u16 win0v;
    u16 win1v;
};

#define GPU_REGS_SLOTS 3
// A null slot is free. A filled one owns a heap copy until it is restored or FreeRegionMapGpuRegs
// drops it.
static RegionMapGpuRegs *sRegionMapGpuRegs[GPU_REGS_SLOTS];

// The nine registers in the record's order.
static const u8 kSavedRegs[] = {REG_OFFSET_BLDCNT, REG_OFFSET_BLDY, REG_OFFSET_BLDALPHA,
                                REG_OFFSET_WININ, REG_OFFSET_WINOUT, REG_OFFSET_WIN0H,
                                REG_OFFSET_WIN1H, REG_OFFSET_WIN0V, REG_OFFSET_WIN1V};

// Refuses a slot that is in use, so an earlier save is not overwritten and its memory not lost.
// FALSE also means a bad slot or no memory, and then nothing was saved.
bool8 SaveRegionMapGpuRegs(u8 slot)
{
    if (slot >= GPU_REGS_SLOTS || sRegionMapGpuRegs[slot] != nullptr)
        return FALSE;
    RegionMapGpuRegs *regs = (RegionMapGpuRegs *)Alloc(sizeof(RegionMapGpuRegs));
    if (regs == nullptr)
        return FALSE;
    u16 *words = &regs->bldcnt;
    // The table holds bytes, so its size is also the number of registers.
    for (u32 i = 0; i < sizeof(kSavedRegs); i++)
        words[i] = GetGpuReg(kSavedRegs[i]);
    sRegionMapGpuRegs[slot] = regs;
    return TRUE;
}

// Writes the registers back and frees the slot, so each save can be restored once. FALSE leaves
// the registers as they are.
bool8 SetRegionMapGpuRegs(u8 slot)
{
    if (slot >= GPU_REGS_SLOTS || sRegionMapGpuRegs[slot] == nullptr)
        return FALSE;
    const u16 *words = &sRegionMapGpuRegs[slot]->bldcnt;
    for (u32 i = 0; i < sizeof(kSavedRegs); i++)
        SetGpuReg(kSavedRegs[i], words[i]);
    Free(sRegionMapGpuRegs[slot]);
    sRegionMapGpuRegs[slot] = nullptr;
    return TRUE;
}

// Drops the saves without writing them back. The loop variable is a reference so that the slot
// itself becomes null and can be used again.
void FreeRegionMapGpuRegs(void)
{
    for (RegionMapGpuRegs *&regs : sRegionMapGpuRegs)
    {
        if (regs != nullptr)
            Free(regs);
        regs = nullptr;
    }
}

// BLDALPHA and WINOUT keep their values, so code that uses either has to set it again.
void ResetGpuRegs(void)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    SetGpuReg(REG_OFFSET_WIN0H, 0);
    SetGpuReg(REG_OFFSET_WIN1H, 0);
    SetGpuReg(REG_OFFSET_WIN0V, 0);
    SetGpuReg(REG_OFFSET_WIN1V, 0);
    SetGpuReg(REG_OFFSET_WININ, 0);
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_BIT | DISPCNT_WIN1_BIT);
}

void FreeAndResetGpuRegs(void)
{
    FreeRegionMapGpuRegs();
    ResetGpuRegs();
}

// The second targets go in the high byte; first targets and effect share the low one, so effect
// bits may come in through either argument.
void SetBldCnt(u8 target2, u16 target1, u16 effect)
{
    SetGpuReg(REG_OFFSET_BLDCNT, (u16)((target2 << 8) | target1 | effect));
}

void SetBldY(u16 y)
{
    SetGpuReg(REG_OFFSET_BLDY, y);
}

// The first argument goes in the high byte: 8 and 4 give 0x0804. SetWinIn packs its pair the other
// way round.
void SetBldAlpha(u16 a, u16 b)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((a << 8) | b));
}

// The first argument is window 0 and goes in the low byte, the second is window 1: 0x01 and 0x3F
// give 0x3F01.
void SetWinIn(u16 a, u16 b)
{
    SetGpuReg(REG_OFFSET_WININ, (u16)((b << 8) | a));
}

void SetWinOut(u16 value)
{
    SetGpuReg(REG_OFFSET_WINOUT, value);
}

// Note the sense of the flag: TRUE turns the window off and FALSE turns it on. A window number
// other than 0 means window 1.
void SetDispCnt(u8 window, bool8 clear)
{
    u16 bit = window == 0 ? DISPCNT_WIN0_BIT : DISPCNT_WIN1_BIT;
    if (clear)
        ClearGpuRegBits(REG_OFFSET_DISPCNT, bit);
    else
        SetGpuRegBits(REG_OFFSET_DISPCNT, bit);
}

// Start edges go in the high byte and end edges in the low: left 24 and right 144 give 0x1890, top
// 16 and bottom 32 give 0x1020.
void SetGpuWindowDims(u8 window, const GpuWindowParams *rect)
{
    u8 vreg = window == 0 ? REG_OFFSET_WIN0V : REG_OFFSET_WIN1V;
    u8 hreg = window == 0 ? REG_OFFSET_WIN0H : REG_OFFSET_WIN1H;
    SetGpuReg(vreg, (u16)((rect->top << 8) | rect->bottom));
    SetGpuReg(hreg, (u16)((rect->left << 8) | rect->right));
}

// Scales each colour in place by tint percent; the bit above the three five-bit parts comes out as
// 0.
void RegionMap_DarkenPalette(u16 *colors, u16 count, u16 tint)
{
    for (u16 i = 0; i < count; i++)
    {
        u16 c = colors[i];
        u16 out = 0;
        for (u32 shift = 0; shift < 15; shift += 5)
        {
            u32 comp = (c >> shift) & 0x1F;
            // Whole-number steps round down twice: 31 at tint 95 becomes 79, then 7505, then 29.
            // Even a tint of 100 turns 31 into 30. The limit of 31 below stops a tint above 100
            // from spilling into the next part.
            comp = ((comp * 256) / 100 * tint) >> 8;
            out |= (u16)((comp > 31 ? 31 : comp) << shift);
        }
        colors[i] = out;
    }
}
