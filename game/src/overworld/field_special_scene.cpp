// Small field scenes: the ferry, the ship, the porthole and the teleporter (not built yet).
#include "overworld/field_special_scene.h"

#include "overworld/overworld.h"

// Runs no scene: apart from IsEscalatorMoving, each function passes its own name to
// FieldPlaceholderCalled and does nothing more, and those with a u16 result return 0. No state is
// kept, so StartEscalator and StopEscalator may be called in any order.
u16 LookThroughPorthole(void)
{
    FieldPlaceholderCalled("LookThroughPorthole");
    return 0;
}

u16 DoWavehorseFerryScene(void)
{
    FieldPlaceholderCalled("DoWavehorseFerryScene");
    return 0;
}

u16 DoSSCorvinaDepartureCutscene(void)
{
    FieldPlaceholderCalled("DoSSCorvinaDepartureCutscene");
    return 0;
}

u16 GetWavehorseNumber(void)
{
    FieldPlaceholderCalled("GetWavehorseNumber");
    return 0;
}

u16 IsPlayerLeftOfPortvaleSailor(void)
{
    FieldPlaceholderCalled("IsPlayerLeftOfPortvaleSailor");
    return 0;
}

u16 AnimateTeleporterHousing(void)
{
    FieldPlaceholderCalled("AnimateTeleporterHousing");
    return 0;
}

u16 AnimateTeleporterCable(void)
{
    FieldPlaceholderCalled("AnimateTeleporterCable");
    return 0;
}

// --- Escalator and porthole view (not built yet) ---

void StartEscalator(bool8 goingUp)
{
    (void)goingUp;
    FieldPlaceholderCalled("StartEscalator");
}

void StopEscalator(void)
{
    FieldPlaceholderCalled("StopEscalator");
}

// StartEscalator sets nothing moving, so FALSE holds at all times and a caller that waits for the
// ride to end goes on at once.
bool8 IsEscalatorMoving(void)
{
    return FALSE;
}

void FieldCB_ShowPortholeView(void)
{
    FieldPlaceholderCalled("FieldCB_ShowPortholeView");
}
