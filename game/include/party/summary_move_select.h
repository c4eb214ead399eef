// The summary screen's move-detail page, the move choice of the select and
// forget modes, and move swapping. Until it is built the move choice answers
// a slot set for tests and closes, and the move-detail page goes back to the
// moves page on B.
#pragma once
#include "vnt/types.h"

void Task_InputHandler_SelectOrForgetMove(u8 taskId);
void Task_FlipPages_FromInfo(u8 taskId);
void Task_HandleInput_SelectMove(u8 taskId);
void Task_BackOutOfSelectMove(u8 taskId);
