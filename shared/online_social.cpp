// The friends and guild pages. Not built yet: every way into them shows
// that the club cannot be reached and returns to the server browser.
#include "online_social.h"

#include "online_screen.h"
#include "overworld/overworld.h"

static void NotReached(void)
{
    ShowMessage(sText_CantReach1, sText_CantReach2, nullptr, FALSE, MODE_SERVERS);
}

void Social_HandleBusy(void)
{
    FieldPlaceholderCalled("Social_HandleBusy");
    NotReached();
}

void Social_HandleInput(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("Social_HandleInput");
    NotReached();
}
