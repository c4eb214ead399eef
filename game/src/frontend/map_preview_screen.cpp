// Map previews. Not built yet: no map has one unless a test gives a section
// a preview; the screen's steps only record their calls.
#include "frontend/map_preview_screen.h"

#include "gfx/window.h"
#include "overworld/overworld.h"

static u8 sPreviewSection = 0xFF;
static u16 sPreviewDuration;

void SetMapPreviewForTest(u8 mapsec, u16 duration)
{
    sPreviewSection = mapsec;
    sPreviewDuration = duration;
}

bool8 MapHasPreviewScreen_HandleQLState2(u8 mapsec, u8 type)
{
    FieldPlaceholderCalled("MapHasPreviewScreen_HandleQLState2");
    (void)type;
    return sPreviewSection != 0xFF && mapsec == sPreviewSection;
}

void MapPreview_LoadGfx(u8 mapsec)
{
    FieldPlaceholderCalled("MapPreview_LoadGfx");
    (void)mapsec;
}

u16 MapPreview_StartForestTransition(u8 mapsec)
{
    FieldPlaceholderCalled("MapPreview_StartForestTransition");
    (void)mapsec;
    return 0;
}

void MapPreview_InitBgs(void)
{
    FieldPlaceholderCalled("MapPreview_InitBgs");
}

bool8 MapPreview_IsGfxLoadFinished(void)
{
    return FALSE;
}

u16 MapPreview_CreateMapNameWindow(u8 mapsec)
{
    FieldPlaceholderCalled("MapPreview_CreateMapNameWindow");
    (void)mapsec;
    return WINDOW_NONE;
}

u16 MapPreview_GetDuration(u8 mapsec)
{
    return mapsec == sPreviewSection ? sPreviewDuration : 0;
}

void MapPreview_Unload(s32 windowId)
{
    FieldPlaceholderCalled("MapPreview_Unload");
    (void)windowId;
}

static u8 sPreviewSectionAnyType = 0xFF;

void SetMapPreviewSectionForTest(u8 mapsec)
{
    sPreviewSectionAnyType = mapsec;
}

bool8 MapHasPreviewScreen(u8 mapsec, u8 type)
{
    (void)type;
    return mapsec != 0xFF && mapsec == sPreviewSectionAnyType;
}

bool8 ForestMapPreviewScreenIsRunning(void)
{
    return TRUE;
}
