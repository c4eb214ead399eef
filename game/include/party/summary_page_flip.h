// The summary screen's page flip. Until it is built a flip redraws the new
// page at once.
#pragma once
#include "vnt/types.h"

// A flip key for direction 0 (left) or 1 (right); FALSE for an egg.
bool8 IsPageFlipInput(u8 direction);
void Task_CritterSum_FlipPages(u8 taskId);
// Window 1 (sprites shown inside it) is on only for pages 0-2.
void CritterSum_UpdateWin1ActiveFlag(u8 page);
// One slide step of the page layers, in vertical blank.
void CritterSum_FlipPages_VBlankStep(void);
void CritterSum_SetHelpContext(void);
