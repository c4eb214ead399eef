// Map previews: the table of sections with a picture, the picture's
// loading and unloading, the name window, the durations by world-map flag,
// and the forest preview's cross-fade into the arriving map.
#include "frontend/map_preview_screen.h"

#include "field/field_weather.h"
#include "frontend/region_map.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/heap.h"
#include "vnt/io_reg.h"

// --- Game data ---

typedef u8 MapPreviewTiles[MPS_TILES_CAPACITY];
typedef u8 MapPreviewTilemap[MPS_TILEMAP_CAPACITY];
// 48 colours are 96 bytes, the size MapPreview_LoadGfx loads: three palettes of 16.
typedef u16 MapPreviewPalette[48];

PC_ASSET_DATA(u8, sMapPreviewRow0Mapsec, 1);
PC_ASSET_DATA(BgTemplate, sMapPreviewBgTemplate, 1);
PC_ASSET_DATA(WindowTemplate, sMapNameWindow, 1);
PC_ASSET_DATA(MapPreviewTiles, sMapPreviewTiles, MPS_PICTURE_COUNT);
PC_ASSET_DATA(MapPreviewTilemap, sMapPreviewTilemaps, MPS_PICTURE_COUNT);
PC_ASSET_DATA(MapPreviewPalette, sMapPreviewPalettes, MPS_PICTURE_COUNT);

// Supplies the last three fields of a row. Rows may share a picture: sections 188 to 194 all use
// number 15.
#define PICTURE(n) sMapPreviewTiles[n], sMapPreviewTilemaps[n], sMapPreviewPalettes[n]

// Row 0's section is read from the game data when the table is searched.
const MapPreviewScreen sMapPreviewScreenData[MPS_COUNT] = {
    {0, 1, 0, PICTURE(0)},
    {127, 0, 0x8A5, PICTURE(1)},
    {131, 0, 0x8A9, PICTURE(2)},
    {138, 0, 0x8B0, PICTURE(3)},
    {140, 0, 0x8B2, PICTURE(4)},
    {136, 1, 0, PICTURE(5)},
    {139, 0, 0x8B1, PICTURE(6)},
    {135, 1, 0, PICTURE(7)},
    {133, 1, 0, PICTURE(8)},
    {134, 0, 0x8AC, PICTURE(9)},
    {132, 0, 0x8AA, PICTURE(10)},
    {141, 0, 0x8B3, PICTURE(11)},
    {142, 1, 0, PICTURE(12)},
    {175, 0, 0x8B6, PICTURE(13)},
    {178, 1, 0, PICTURE(14)},
    {188, 0, 0x8BF, PICTURE(15)},
    {180, 0, 0x8BB, PICTURE(16)},
    {176, 1, 0, PICTURE(17)},
    {177, 0, 0x8B8, PICTURE(18)},
    {181, 0, 0x8BC, PICTURE(19)},
    {183, 0, 0x8BE, PICTURE(20)},
    {182, 1, 0, PICTURE(0)},
    {189, 0, 0x8BF, PICTURE(15)},
    {190, 0, 0x8BF, PICTURE(15)},
    {191, 0, 0x8BF, PICTURE(15)},
    {192, 0, 0x8BF, PICTURE(15)},
    {193, 0, 0x8BF, PICTURE(15)},
    {194, 0, 0x8BF, PICTURE(15)},
};

// TRUE when the flag the last MapPreview_SetFlag set was still clear.
static bool8 sHasVisitedMapBefore;
// TRUE while BG0's tilemap buffer was allocated here and has to be freed by MapPreview_Unload.
static bool8 sAllocedBg0TilemapBuffer;

#define PREVIEW_NAME_TEXT_COLORS \
    {                            \
        1, 4, 3                  \
    }

// --- Table ---

static u8 RowMapsec(u8 row)
{
    // Row 0 holds only a placeholder 0 in its mapsec field, so searches must go through this
    // function and not read the field directly.
    return row == 0 ? sMapPreviewRow0Mapsec[0] : sMapPreviewScreenData[row].mapsec;
}

// MPS_COUNT means no row matches; callers must test for it before indexing the table.
u8 GetMapPreviewScreenIdx(u8 mapsec)
{
    for (u8 i = 0; i < MPS_COUNT; i++)
        if (RowMapsec(i) == mapsec)
            return i;
    return MPS_COUNT;
}

bool8 MapHasPreviewScreen(u8 mapsec, u8 type)
{
    u8 idx = GetMapPreviewScreenIdx(mapsec);
    if (idx == MPS_COUNT)
        return FALSE;
    return type == MPS_TYPE_ANY || type == sMapPreviewScreenData[idx].type;
}

// During quest log playback no section counts as having a preview.
bool8 MapHasPreviewScreen_HandleQLState2(u8 mapsec, u8 type)
{
    if (gQuestLogState == QL_STATE_PLAYBACK)
        return FALSE;
    return MapHasPreviewScreen(mapsec, type);
}

// Returns a pointer into the constant table, or nullptr for a section without a row.
const MapPreviewScreen *GetDungeonMapPreviewScreenInfo(u8 mapsec)
{
    u8 idx = GetMapPreviewScreenIdx(mapsec);
    return idx == MPS_COUNT ? nullptr : &sMapPreviewScreenData[idx];
}

// --- Durations and flags ---

u16 MapPreview_GetDuration(u8 mapsec)
{
    u8 idx = GetMapPreviewScreenIdx(mapsec);
    if (idx == MPS_COUNT)
        return 0;
    const MapPreviewScreen &row = sMapPreviewScreenData[idx];
    // Cave rows look at their own flag: 40 frames once it is set, 120 before.
    if (row.type == MPS_TYPE_CAVE)
        return FlagGet(row.flagId) ? 40 : 120;
    // Other types ignore mapsec and use the result of the last MapPreview_SetFlag, so that call
    // has to come first. A flag that was still clear gives the long 120.
    return sHasVisitedMapBefore ? 120 : 40;
}

void MapPreview_SetFlag(u16 flagId)
{
    // The old state must be read before FlagSet, or the first visit could not be told from later
    // ones.
    sHasVisitedMapBefore = !FlagGet(flagId);
    FlagSet(flagId);
}

// --- Picture ---

void MapPreview_InitBgs(void)
{
    InitBgsFromTemplates(0, sMapPreviewBgTemplate, 1);
    ShowBg(0);
}

// Loads palette, tiles and map of a section's picture into BG0, and does nothing for a section
// without one. The tile data passes through temporary buffers, so the caller keeps polling
// MapPreview_IsGfxLoadFinished afterwards.
void MapPreview_LoadGfx(u8 mapsec)
{
    u8 idx = GetMapPreviewScreenIdx(mapsec);
    if (idx == MPS_COUNT)
        return;
    const MapPreviewScreen &row = sMapPreviewScreenData[idx];
    ResetTempTileDataBuffers();
    // 96 bytes from colour 208 on fill palettes 13, 14 and 15.
    LoadPalette(row.palptr, 13 * 16, 96);
    DecompressAndCopyTileDataToVram(0, row.tilesptr, 0, 0, 0);
    // A buffer that BG0 already has is used as it is and stays with its owner. The size 0x800 is
    // 32 by 32 entries of two bytes.
    if (GetBgTilemapBuffer(0) == nullptr)
    {
        // Without a buffer there is nowhere to put the map: nothing is
        // copied and nothing is remembered to free.
        void *buffer = Alloc(0x800);
        if (buffer == nullptr)
            return;
        SetBgTilemapBuffer(0, buffer);
        sAllocedBg0TilemapBuffer = TRUE;
    }
    CopyToBgTilemapBuffer(0, row.tilemapptr, 0, 0);
    CopyBgTilemapBufferToVram(0);
}

void MapPreview_Unload(s32 windowId)
{
    // Ids outside the window table are skipped, so a caller whose window was never created can
    // still release the buffer.
    if (windowId >= 0 && windowId < WINDOWS_MAX)
        RemoveWindow((u8)windowId);
    if (sAllocedBg0TilemapBuffer)
    {
        // The pointer is fetched before the background forgets it, and clearing the flag keeps a
        // second call from freeing it again.
        Free(GetBgTilemapBuffer(0));
        UnsetBgTilemapBuffer(0);
        sAllocedBg0TilemapBuffer = FALSE;
    }
}

bool8 MapPreview_IsGfxLoadFinished(void)
{
    // TRUE here means that buffers are still in use: the forest task keeps waiting while it gets
    // TRUE.
    return FreeTempTileDataBuffersIfPossible();
}

// Prints into the window's buffer and leaves the copy to video memory to the caller. The name
// passes through gStringVar4, so what was there is lost.
u16 MapPreview_CreateMapNameWindow(u8 mapsec)
{
    u16 windowId = AddWindow(sMapNameWindow);
    if (windowId == WINDOW_NONE)
        return WINDOW_NONE;
    static const u8 kColors[] = PREVIEW_NAME_TEXT_COLORS;
    FillWindowPixelBuffer((u8)windowId, PIXEL_FILL(1));
    PutWindowTilemap((u8)windowId);
    GetMapName(gStringVar4, mapsec, 0);
    // Centres the name in 104 pixels: a 60-pixel name starts at 22, and one that is too wide
    // starts at 0.
    s32 x = (104 - GetStringWidth(FONT_NORMAL, gStringVar4, 0)) / 2;
    if (x < 0)
        x = 0;
    AddTextPrinterParameterized4((u8)windowId, FONT_NORMAL, (u8)x, 2, 0, 0, kColors, 0xFF, gStringVar4);
    return windowId;
}

// --- Forest preview ---

#define tStep data[0]
#define tPhase data[1]
#define tBgPriority data[2]
#define tDispCnt data[3]
#define tBldCnt data[4]
#define tBldAlpha data[5]
#define tWinIn data[6]
#define tWinOut data[7]
#define tPictureWeight data[8]
#define tMapWeight data[9]
#define tDuration data[10]
#define tWindowId data[11]

// Expects the picture to be loading into BG0 already. Saves the display state, puts the picture in
// front at full weight and leaves the rest to the task.
u16 MapPreview_StartForestTransition(u8 mapsec)
{
    u8 taskId = CreateTask(Task_RunMapPreviewScreenForest, 0);
    if (taskId == TASK_NONE)
        return 0;
    s16 *data = gTasks[taskId].data;
    // All these values are read before the first change below; the task's last step writes them
    // back. The casts to s16 and back to u16 keep every bit.
    tBgPriority = (s16)GetBgAttribute(0, BG_ATTR_PRIORITY);
    tDispCnt = (s16)GetGpuReg(REG_OFFSET_DISPCNT);
    tBldCnt = (s16)GetGpuReg(REG_OFFSET_BLDCNT);
    tBldAlpha = (s16)GetGpuReg(REG_OFFSET_BLDALPHA);
    tWinIn = (s16)GetGpuReg(REG_OFFSET_WININ);
    tWinOut = (s16)GetGpuReg(REG_OFFSET_WINOUT);
    tPictureWeight = 16;
    tMapWeight = 0;
    tDuration = (s16)MapPreview_GetDuration(mapsec);
    SetBgAttribute(0, BG_ATTR_PRIORITY, 0);
    // Alpha blending with BG0 as the upper layer and BG1 to BG3, sprites and backdrop as the lower
    // ones.
    SetGpuReg(REG_OFFSET_BLDCNT, 0x3E41);
    // The low byte is the picture's weight, 16 of 16, and the high byte the map's, 0, so the map
    // starts out invisible.
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x10);
    // Bit 5 and bit 13 allow colour effects inside windows 0 and 1, and bit 5 of WINOUT allows
    // them outside, so the blend covers the whole screen.
    SetGpuRegBits(REG_OFFSET_WININ, 0x2020);
    SetGpuRegBits(REG_OFFSET_WINOUT, 0x20);
    tWindowId = (s16)MapPreview_CreateMapNameWindow(mapsec);
    LockPlayerFieldControls();
    return 0;
}

void Task_RunMapPreviewScreenForest(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (tStep)
    {
    case 0:
        // The name window is queued only after the picture's buffers are released and its copies
        // are done; step 1 then waits for the window too, so the fade-in shows a complete picture.
        if (MapPreview_IsGfxLoadFinished() || IsDma3ManagerBusyWithBgCopy())
            break;
        if (tWindowId != WINDOW_NONE)
            CopyWindowToVram((u8)tWindowId, COPYWIN_FULL);
        tStep++;
        break;
    case 1:
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        FadeInFromBlack();
        tStep++;
        break;
    case 2:
        if (!IsWeatherNotFadingIn())
            break;
        Overworld_PlaySpecialMapMusic();
        tStep++;
        break;
    case 3:
        // The phase word doubles as the hold counter here and is reset for the cross-fade. A
        // duration of 120 holds for 121 frames.
        tPhase++;
        if (tPhase > tDuration)
        {
            tPhase = 0;
            tStep++;
        }
        break;
    case 4:
        // In each group of three frames the map gains one sixteenth, then the picture loses one,
        // then nothing changes. The map reaches 16 on frame 46 and the picture 0 on frame 47,
        // which ends the step.
        switch (tPhase)
        {
        case 0:
            if (tMapWeight < 16)
                tMapWeight++;
            break;
        case 1:
            if (tPictureWeight > 0)
                tPictureWeight--;
            break;
        }
        tPhase = (s16)((tPhase + 1) % 3);
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((tMapWeight << 8) | tPictureWeight));
        if (tPictureWeight == 0 && tMapWeight == 16)
        {
            // Empties BG0 while its weight is 0. Restoring the blend registers would otherwise
            // bring the picture back at full strength.
            FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
            CopyBgTilemapBufferToVram(0);
            tStep++;
        }
        break;
    default:
        // The cleared map is copied from the buffer that MapPreview_Unload may free, so that copy
        // has to finish first.
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        MapPreview_Unload(tWindowId);
        SetBgAttribute(0, BG_ATTR_PRIORITY, (u8)tBgPriority);
        SetGpuReg(REG_OFFSET_DISPCNT, (u16)tDispCnt);
        SetGpuReg(REG_OFFSET_BLDCNT, (u16)tBldCnt);
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)tBldAlpha);
        SetGpuReg(REG_OFFSET_WININ, (u16)tWinIn);
        SetGpuReg(REG_OFFSET_WINOUT, (u16)tWinOut);
        DestroyTask(taskId);
        break;
    }
}

bool8 ForestMapPreviewScreenIsRunning(void)
{
    // TRUE when no forest task exists, so a caller waiting for the preview to end waits for TRUE.
    return !FuncIsActiveTask(Task_RunMapPreviewScreenForest);
}
