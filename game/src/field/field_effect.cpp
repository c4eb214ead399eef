// Field effects. Not built yet: no effect is active; the map change screen
// goes straight on to the saved callback.
#include "field/field_effect.h"

#include "overworld/overworld.h"
#include "system/main.h"

void FieldEffectActiveListClear(void)
{
    FieldPlaceholderCalled("FieldEffectActiveListClear");
}

void ResetAllPicSprites(void)
{
    FieldPlaceholderCalled("ResetAllPicSprites");
}

void CB2_DoChangeMap(void)
{
    FieldPlaceholderCalled("CB2_DoChangeMap");
    SetMainCallback2(gMain.savedCallback);
}

