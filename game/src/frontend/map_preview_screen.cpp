// Map previews. Not built yet: no map has one.
#include "frontend/map_preview_screen.h"

#include "overworld/overworld.h"
#include "script/event_data.h"

bool8 MapHasPreviewScreen_HandleQLState2(u8 mapsec, u8 type)
{
    FieldPlaceholderCalled("MapHasPreviewScreen_HandleQLState2");
    (void)mapsec;
    (void)type;
    return FALSE;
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

void MapPreview_SetFlag(u16 flag)
{
    FlagSet(flag);
}

static u8 sPreviewSection = 0xFF;

void SetMapPreviewSectionForTest(u8 mapsec)
{
    sPreviewSection = mapsec;
}

bool8 MapHasPreviewScreen(u8 mapsec, u8 type)
{
    (void)type;
    return mapsec != 0xFF && mapsec == sPreviewSection;
}

bool8 ForestMapPreviewScreenIsRunning(void)
{
    return TRUE;
}
