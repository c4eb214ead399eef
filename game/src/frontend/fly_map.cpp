// The fly map: the region map of the fly type with its own main task, the
// warp to the chosen town and the way back to the field or the party menu.
#include "frontend/fly_map.h"

#include "constants/field.h"
#include "critter/critter.h"
#include "field/warp_effects.h"
#include "frontend/region_map.h"
#include "frontend/region_map_overlays.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "party/party_menu_field_moves.h"
#include "party/party_menu_input.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"

PC_ASSET_DATA(MapFlyDestination, sMapFlyDestinations, MAP_FLY_DESTINATION_COUNT);

FlyMap *sFlyMap;

#define SE_CONFIRM 1
#define SE_VISITED_TOWN 102
#define SE_MAP_BUTTON_HINT 225

// --- Entry ---

void InitFlyMap(void)
{
    sFlyMap = (FlyMap *)AllocZeroed(sizeof(FlyMap));
    if (sFlyMap != nullptr)
        sFlyMap->state = 0;
}

void CB2_OpenFlyMap(void)
{
    InitFlyMap();
    if (sFlyMap == nullptr)
    {
        SetMainCallback2(CB2_ReturnToField);
        return;
    }
    InitRegionMap(REGIONMAP_TYPE_FLY);
    if (sRegionMap == nullptr)
    {
        // The map could not open (it went back to the field): nothing of
        // the fly map stays behind.
        Free(sFlyMap);
        sFlyMap = nullptr;
    }
}

// --- Main task ---

static bool8 CursorOnCancelButton(void)
{
    return GetMapCursorX() == MAP_CANCEL_BUTTON_X && GetMapCursorY() == MAP_CANCEL_BUTTON_Y;
}

// TRUE when the player stands in a map from which no flight starts.
static bool8 StandsWhereFlyIsRefused(void)
{
    const MapHeader *header = Overworld_GetMapHeaderByGroupAndId((u16)gSaveBlock1Ptr->location.mapGroup,
                                                                 (u16)gSaveBlock1Ptr->location.mapNum);
    return header != nullptr && (header->mapType == MAP_TYPE_UNDERGROUND || header->mapType == MAP_TYPE_INDOOR);
}

static void HandleFlyMapInput(u8 taskId)
{
    switch (GetRegionMapInput())
    {
    case MAP_INPUT_MOVE_END:
        if (GetSelectedMapsecType(LAYER_MAP) == MAPSECTYPE_VISITED)
            PlaySE(SE_VISITED_TOWN);
        else
            PlaySEForSelectedMapsec();
        ResetCursorSnap();
        DisplayCurrentMapName();
        DisplayCurrentDungeonName();
        DrawDungeonNameBox();
        if (CursorOnCancelButton())
        {
            PlaySE(SE_MAP_BUTTON_HINT);
            PrintTopBarTextRight(gText_RegionMap_AButtonCancel);
        }
        else if (GetSelectedMapsecType(LAYER_MAP) == MAPSECTYPE_VISITED)
            PrintTopBarTextRight(gText_RegionMap_AButtonOK);
        else
            PrintTopBarTextRight(gText_RegionMap_Space);
        break;
    case MAP_INPUT_A_BUTTON:
        if (GetSelectedMapsecType(LAYER_MAP) != MAPSECTYPE_VISITED ||
            !GetRegionMapPermission(MAPPERM_HAS_FLY_DESTINATIONS))
            break;
        if (StandsWhereFlyIsRefused())
            sFlyMap->selectedDestination = FALSE;
        else
        {
            PlaySE(SE_CONFIRM);
            sFlyMap->selectedDestination = TRUE;
        }
        sFlyMap->state++;
        break;
    case MAP_INPUT_SWITCH:
        InitSwitchMapMenu(GetSelectedRegionMap(), taskId, SaveMainMapTask);
        break;
    case MAP_INPUT_CANCEL:
        sFlyMap->state = 6;
        break;
    default:
        break;
    }
}

void Task_FlyMap(u8 taskId)
{
    u8 region = GetSelectedRegionMap();
    switch (sFlyMap->state)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        InitMapIcons(region, taskId, GetMainMapTask());
        CreateMapCursor(0, 0);
        CreatePlayerIcon(1, 1);
        SetMapCursorInvisibility(FALSE);
        SetPlayerIconInvisibility(FALSE);
        sFlyMap->state++;
        break;
    case 1:
        if (GetRegionMapPermission(MAPPERM_HAS_OPEN_ANIM))
            InitMapOpenAnim(taskId, GetMainMapTask());
        else
        {
            ShowBg(0);
            ShowBg(3);
            ShowBg(1);
            PrintTopBarTextLeft(gText_RegionMap_DPadMove);
            SetFlyIconInvisibility(region, MAP_ICON_ALL, FALSE);
            SetDungeonIconInvisibility(region, MAP_ICON_ALL, FALSE);
        }
        sFlyMap->state++;
        break;
    case 2:
        PrintTopBarTextRight(gText_RegionMap_AButtonOK);
        ClearOrDrawTopBar(FALSE);
        sFlyMap->state++;
        break;
    case 3:
        if (gPaletteFade.active)
            break;
        DisplayCurrentMapName();
        PutWindowTilemap(WIN_MAP_NAME);
        DisplayCurrentDungeonName();
        PutWindowTilemap(WIN_DUNGEON_NAME);
        sFlyMap->state++;
        break;
    case 4:
        HandleFlyMapInput(taskId);
        break;
    case 5:
        sFlyMap->state++;
        if (GetRegionMapPermission(MAPPERM_HAS_OPEN_ANIM))
            DoMapCloseAnim(taskId);
        break;
    case 6:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sFlyMap->state++;
        break;
    default:
        if (gPaletteFade.active)
            break;
        if (sFlyMap->selectedDestination)
            SetFlyWarpDestination(GetMapsecUnderCursor());
        FreeFlyMap(taskId);
        break;
    }
}

void SetFlyWarpDestination(u16 mapsec)
{
    if (mapsec < MAPSEC_FIRST || mapsec > MAPSEC_LAST)
    {
        // No destination names this cell: the flight is dropped.
        sFlyMap->selectedDestination = FALSE;
        return;
    }
    const MapFlyDestination *dest = &sMapFlyDestinations[mapsec - MAPSEC_FIRST];
    if (dest->healLocationId != 0)
    {
        SetWarpDestinationToHealLocation(dest->healLocationId);
        SetUsedFlyQuestLogEvent(&dest->mapGroup);
    }
    else
        SetWarpDestinationToMapWarp(dest->mapGroup, dest->mapNum, -1);
    ReturnToFieldFromFlyMapSelect();
}

void FreeFlyMap(u8 taskId)
{
    if (GetRegionMapPermission(MAPPERM_HAS_OPEN_ANIM))
        FreeMapOpenCloseAnim();
    FreeMapIcons();
    FreeMapCursor();
    FreePlayerIcon();
    FreeAndResetGpuRegs();
    Free(sRegionMap);
    sRegionMap = nullptr;
    DestroyTask(taskId);
    FreeAllWindowBuffers();
    SetMainCallback2(sFlyMap->selectedDestination ? CB2_ReturnToField : CB2_ReturnToPartyMenuFromFlyMap);
    Free(sFlyMap);
    sFlyMap = nullptr;
}
