// Field effects. Only the global palette tint of sprite palettes is here so
// far, creature picture sprites make none, and a started effect is only
// recorded; the effect script interpreter is not built yet.
#include "field/field_effect.h"

#include <cstring>

#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/palette_util.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "script/quest_log.h"
#include "system/main.h"

void ApplyGlobalFieldPaletteTint(u8 slot)
{
    if (slot >= 16)
        return;
    const u16 offset = (u16)(OBJ_PLTT_OFFSET + slot * 16);
    switch (gGlobalFieldTintMode)
    {
    case 1:
        TintPalette_GrayScale(&gPlttBufferUnfaded[offset], 16);
        break;
    case 2:
        TintPalette_SepiaTone(&gPlttBufferUnfaded[offset], 16);
        break;
    case 3:
        QuestLog_BackUpPalette(offset, 16);
        TintPalette_GrayScale(&gPlttBufferUnfaded[offset], 16);
        break;
    default:
        return;
    }
    memcpy(&gPlttBufferFaded[offset], &gPlttBufferUnfaded[offset], PLTT_SIZE_4BPP);
}

void FieldEffectActiveListClear(void)
{
    FieldPlaceholderCalled("FieldEffectActiveListClear");
}

void CB2_DoChangeMap(void)
{
    FieldPlaceholderCalled("CB2_DoChangeMap");
    SetMainCallback2(gMain.savedCallback);
}

u8 CreateCritterSprite_PicBox(u16 species, s16 x, s16 y)
{
    (void)species;
    (void)x;
    (void)y;
    return MAX_SPRITES;
}

u32 gFieldEffectArguments[8];

static FieldEffectStartRecord sFieldEffectStarts[FIELD_EFFECT_START_RECORDS];
static u8 sFieldEffectStartCount;

u8 FieldEffectStart(u8 id)
{
    FieldPlaceholderCalled("FieldEffectStart");
    if (sFieldEffectStartCount < FIELD_EFFECT_START_RECORDS)
    {
        FieldEffectStartRecord &r = sFieldEffectStarts[sFieldEffectStartCount++];
        r.id = id;
        memcpy(r.args, gFieldEffectArguments, sizeof(r.args));
    }
    return 0;
}

bool8 FieldEffectActiveListContains(u8 id)
{
    (void)id;
    return FALSE;
}

u8 GetFieldEffectStartsForTest(const FieldEffectStartRecord **records)
{
    *records = sFieldEffectStarts;
    return sFieldEffectStartCount;
}

void ClearFieldEffectStartsForTest(void)
{
    sFieldEffectStartCount = 0;
}

// --- Specials not built yet ---

u16 DoWateringBerryTreeAnim(void)
{
    FieldPlaceholderCalled("DoWateringBerryTreeAnim");
    return 0;
}
