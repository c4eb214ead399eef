// The party menu's field moves: the selection window's field-move options.
#pragma once
#include "vnt/types.h"

// Not built yet: records its call and leaves the selection window open and
// waiting.
void CursorCB_FieldMove(u8 taskId);
