// The queue of video-memory copies carried out in vertical blank.
#pragma once
#include "vnt/types.h"

void ClearDma3Requests(void);
void ProcessDma3Requests(void);
