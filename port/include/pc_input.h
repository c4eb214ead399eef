// Keyboard and controller input, hotkeys and the controls overlay.
#pragma once
#include "vnt/types.h"

#define PC_MAX_PADS 4
#define PC_PAD_LEFT_TRIGGER 100
#define PC_PAD_RIGHT_TRIGGER 101

// Handles pending events; sets *quit on a quit request and *turbo while
// fast-forward is held. Returns the key register value (active low, 0x3FF =
// nothing held).
u16 PcInputPoll(int *quit, int *turbo);

// The controls overlay: eleven rows (the actions in binding order), a
// keyboard column (0) and a controller column (1).
bool PcControlsActive(void);
void PcControlsToggle(void);        // closing saves the settings
void PcControlsKey(int scancode);   // overlay keyboard input
void PcControlsPad(int button);     // overlay controller input (100/101 triggers)
// The selected row; writes the column and whether a new binding is awaited.
int PcControlsCursor(int *column, bool *waiting);
const char *PcControlsActionName(int index);
const char *PcControlsKeyName(int index);   // the keyboard binding of action index
const char *PcControlsPadName(int index);   // the controller binding of action index
