// The summary screen's page flip: the flip key test, the flip task, the
// layer priorities, the slide run in vertical blank with the HP and
// experience gauges, and the end test.
#pragma once
#include "vnt/types.h"

// A flip key for direction 0 (left) or 1 (right); FALSE for an egg. A key
// stored during the previous flip is replayed once.
bool8 IsPageFlipInput(u8 direction);
// TRUE while a flip runs the other way.
bool8 PageFlipInputIsDisabled(u8 direction);
// The flip to curPageIndex (already the new page) in pageFlipDirection, one
// step a frame; the windows were removed and layer 0 hidden by the caller.
void Task_CritterSum_FlipPages(u8 taskId);
// Window 1 (sprites shown inside it) is on only for pages 0-2.
void CritterSum_UpdateWin1ActiveFlag(u8 page);
// One slide step of the page layers and the gauges, in vertical blank.
void CritterSum_FlipPages_VBlankStep(void);
void CritterSum_FlipPages_HandleBgHofs(void);
void CritterSum_FlipPages_SlideLayerLeft(void);
void CritterSum_FlipPages_SlideLayeRight(void);
void CritterSum_FlipPages_HandleHpExpBarSprites(void);
void CritterSum_FlipPages_SlideHpExpBarsOut(void);
void CritterSum_FlipPages_SlideHpExpBarsIn(void);
// The gauges at their shown places, or 240 pixels to the right of them.
void CritterSum_SetHpExpBarCoordsFullLeft(void);
void CritterSum_SetHpExpBarCoordsFullRight(void);
void CritterSum_InitBgCoordsBeforePageFlips(void);
// Priorities of layers 0-2 and the gauges for the flip under way.
void CritterSum_UpdateBgPriorityForPageFlip(u8 moveLayer0, u8 keepOrder);
void CritterSum_CopyNewBgTilemapBeforePageFlip_2(void);
void CritterSum_CopyNewBgTilemapBeforePageFlip(void);
void CritterSum_HideSpritesBeforePageFlip(void);
void CritterSum_ShowSpritesBeforePageFlip(void);
// Polled while the slide runs: TRUE (and the slide stopped) once it is over.
bool8 CritterSum_IsPageFlipFinished(void);
void CritterSum_SetHelpContext(void);
