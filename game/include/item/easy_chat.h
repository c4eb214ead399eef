// The easy-chat word system and its screens.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 ShowEasyChatScreen(void);
u16 ShowEasyChatMessage(void);
u16 BufferRandomHobbyOrLifestyleString(void);
