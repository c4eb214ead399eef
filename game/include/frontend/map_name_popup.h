// The map name pop-up: a framed box that slides down from the top edge when
// the player enters a map, shows the map's name with its floor, and slides
// back.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define FLAG_HIDE_MAP_NAME_POPUP 0x4000
#define MAP_FLOOR_ROOFTOP 0x7F
#define MAP_NAME_POPUP_TEXT_CAPACITY 16   // chosen: the rooftop word and its end

PC_ASSET_EXTERN(u8, gText_Rooftop2, MAP_NAME_POPUP_TEXT_CAPACITY);

void ShowMapNamePopup(bool32 palIntoFadedBuffer);
// Removes a showing pop-up at once, without the slide.
void DismissMapNamePopup(void);
bool8 IsMapNamePopupTaskActive(void);
u16 MapNamePopupCreateWindow(bool32 palIntoFadedBuffer);
void MapNamePopupPrintMapNameOnWindow(u16 windowId);
u8 *MapNamePopupAppendFloorNum(u8 *dest, s8 floorNum);
void Task_MapNamePopup(u8 taskId);
