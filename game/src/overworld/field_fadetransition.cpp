// Warp transitions and arrival callbacks. Not built yet: each only reports
// that it ran.
#include "overworld/field_fadetransition.h"

#include "gfx/palette.h"
#include "overworld/overworld.h"
#include "script/script.h"

void DoWarp(void)
{
    FieldPlaceholderCalled("DoWarp");
}

void FieldCB_DefaultWarpExit(void)
{
    FieldPlaceholderCalled("FieldCB_DefaultWarpExit");
}

void FieldCB_WarpExitFadeFromBlack(void)
{
    FieldPlaceholderCalled("FieldCB_WarpExitFadeFromBlack");
}

void FieldCB_RushInjuredCritterToCenter(void)
{
    FieldPlaceholderCalled("FieldCB_RushInjuredCritterToCenter");
}

void FieldCB_ContinueScript(void)
{
    FieldPlaceholderCalled("FieldCB_ContinueScript");
}

void FieldCB_ContinueScriptHandleMusic(void)
{
    FieldPlaceholderCalled("FieldCB_ContinueScriptHandleMusic");
    LockPlayerFieldControls();
}

bool8 FieldCB_ReturnToFieldOpenStartMenu(void)
{
    FieldPlaceholderCalled("FieldCB_ReturnToFieldOpenStartMenu");
    return TRUE;
}

// --- Specials not built yet ---

u16 DoCableClubWarp(void)
{
    FieldPlaceholderCalled("DoCableClubWarp");
    return 0;
}

u16 ReturnFromLinkRoom(void)
{
    FieldPlaceholderCalled("ReturnFromLinkRoom");
    return 0;
}

u16 DoDiveWarp(void)
{
    FieldPlaceholderCalled("DoDiveWarp");
    return 0;
}

u16 DoFallWarp(void)
{
    FieldPlaceholderCalled("DoFallWarp");
    return 0;
}

// --- Warp departures not built yet ---

static u16 sStairWarpBehavior, sStairWarpDelay;

void DoDoorWarp(void)
{
    FieldPlaceholderCalled("DoDoorWarp");
}

void DoStairWarp(u16 metatileBehavior, u16 delay)
{
    sStairWarpBehavior = metatileBehavior;
    sStairWarpDelay = delay;
    FieldPlaceholderCalled("DoStairWarp");
}

void GetStairWarpArgsForTest(u16 *metatileBehavior, u16 *delay)
{
    *metatileBehavior = sStairWarpBehavior;
    *delay = sStairWarpDelay;
}

void DoEscalatorWarp(u8 metatileBehavior)
{
    (void)metatileBehavior;
    FieldPlaceholderCalled("DoEscalatorWarp");
}

void DoCinderhollowGymB1FWarp(void)
{
    FieldPlaceholderCalled("DoCinderhollowGymB1FWarp");
}

void DoCinderhollowGym1FWarp(void)
{
    FieldPlaceholderCalled("DoCinderhollowGym1FWarp");
}

void DoTeleportWarp(void)
{
    FieldPlaceholderCalled("DoTeleportWarp");
}

void DoUnionRoomWarp(void)
{
    FieldPlaceholderCalled("DoUnionRoomWarp");
}

// Not built yet: records its call and fades every palette to black.
void WarpFadeOutScreen(void)
{
    FieldPlaceholderCalled("WarpFadeOutScreen");
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
}
