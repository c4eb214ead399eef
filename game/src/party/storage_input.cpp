// Storage screen input by cursor area (not built yet: a handler set by tests
// gives the results).
#include "party/storage_input.h"

#include "party/storage_screen.h"

static u8 (*sInputHandlerForTest)(void);

u8 HandleInput(void)
{
    return sInputHandlerForTest != nullptr ? sInputHandlerForTest() : INPUT_NONE;
}

void SetStorageInputHandlerForTest(u8 (*handler)(void))
{
    sInputHandlerForTest = handler;
}
