// The market pages. Not built yet: every way into them shows that the club
// cannot be reached and returns to the server browser.
#include "market.h"

#include "online_screen.h"
#include "overworld/overworld.h"

static void NotReached(void)
{
    ShowMessage(sText_CantReach1, sText_CantReach2, nullptr, FALSE, MODE_SERVERS);
}

void MarketStart(void)
{
    FieldPlaceholderCalled("MarketStart");
    sOnline->market = FALSE;
    NotReached();
}

void Market_HandleBusy(void)
{
    FieldPlaceholderCalled("Market_HandleBusy");
    NotReached();
}

void Market_HandleInput(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("Market_HandleInput");
    NotReached();
}

void Market_ReturnFromMessage(void)
{
    FieldPlaceholderCalled("Market_ReturnFromMessage");
    NotReached();
}

void Market_TakeBack(void)
{
    FieldPlaceholderCalled("Market_TakeBack");
    NotReached();
}

void Market_Free(void)
{
}
