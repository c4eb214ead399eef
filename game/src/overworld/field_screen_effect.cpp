// Field screen effects. Not built yet beyond the darkest flash level of the
// game data, which the map loads read.
#include "overworld/field_screen_effect.h"

PC_ASSET_DATA(s32, gMaxFlashLevel, 1);

#include "overworld/overworld.h"
#include "script/script.h"

void WriteFlashScanlineEffectBuffer(u8 flashLevel)
{
    FieldPlaceholderCalled("WriteFlashScanlineEffectBuffer");
    (void)flashLevel;
}

// --- Specials not built yet ---

u16 TryFieldPoisonWhiteOut(void)
{
    FieldPlaceholderCalled("TryFieldPoisonWhiteOut");
    return 0;
}

u16 Script_FadeOutMapMusic(void)
{
    FieldPlaceholderCalled("Script_FadeOutMapMusic");
    return 0;
}

void AnimateFlash(u8 newFlashLevel)
{
    FieldPlaceholderCalled("AnimateFlash");
    SetFlashLevel(newFlashLevel);
    ScriptContext_Enable();
}
