// The party menu's windows and messages.
#pragma once
#include "vnt/types.h"

// Not built yet: the windows are set up without any of the menu's own (so
// the buttons' windows can be added) and the prompt is only recorded.
void InitPartyMenuWindows(u8 layout);
void DisplayPartyMenuStdMessage(u32 stringId);
// Not built yet: the message is only recorded, and the printer is idle
// unless a test says otherwise.
void DisplayPartyMenuMessage(const u8 *str, bool8 keepOpen);
bool8 IsPartyMenuTextPrinterActive(void);
// The last standard message id (0xFFFFFFFF none) and message shown.
u32 GetPartyMenuStdMessageForTest(void);
const u8 *GetPartyMenuMessageForTest(void);
void SetPartyMenuTextPrinterActiveForTest(bool8 active);
