// The quest log's playback state.
#pragma once
#include "vnt/types.h"

extern u8 gQuestLogPlaybackState;
