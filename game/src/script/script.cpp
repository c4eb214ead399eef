// The script engine's message context. Placeholder until the script engine
// lands: no sign script runs and no character is selected, unless a test
// says otherwise.
#include "script/script.h"

#define TEXT_COLOR_NONE_SELECTED 3

static bool8 sMsgIsSignpost;
static u8 sContextNpcTextColor = TEXT_COLOR_NONE_SELECTED;

bool8 IsMsgSignpost(void)
{
    return sMsgIsSignpost;
}

u8 ContextNpcGetTextColor(void)
{
    return sContextNpcTextColor;
}

void SetMsgSignpostForTest(bool8 isSignpost)
{
    sMsgIsSignpost = isSignpost;
}

void SetContextNpcTextColorForTest(u8 color)
{
    sContextNpcTextColor = color;
}
