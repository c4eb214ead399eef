// The trade station pages. Not built yet: every way into them shows that
// the club cannot be reached and returns to the server browser.
#include "tradepost.h"

#include "online_screen.h"
#include "overworld/overworld.h"

static void NotReached(void)
{
    ShowMessage(sText_CantReach1, sText_CantReach2, nullptr, FALSE, MODE_SERVERS);
}

void TradepostStart(void)
{
    FieldPlaceholderCalled("TradepostStart");
    sOnline->tradepostMode = 0;
    NotReached();
}

void Tradepost_HandleBusy(void)
{
    FieldPlaceholderCalled("Tradepost_HandleBusy");
    NotReached();
}

void Tradepost_HandleInput(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("Tradepost_HandleInput");
    NotReached();
}

void Tradepost_ReturnToPick(void)
{
    FieldPlaceholderCalled("Tradepost_ReturnToPick");
    NotReached();
}

void Tradepost_Free(void)
{
}
