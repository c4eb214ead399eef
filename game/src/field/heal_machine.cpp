// The healing machine and record machine effects, and the trainer and
// creature picture sprites of the field.
#include "field/heal_machine.h"

#include "field/field_effect.h"

u32 FldEff_CrittercenterHeal(void)
{
    FieldEffectActiveListRemove(FLDEFF_CRITTERCENTER_HEAL);
    return 0;
}

u32 FldEff_HallOfFameRecord(void)
{
    FieldEffectActiveListRemove(FLDEFF_HALL_OF_FAME_RECORD);
    return 0;
}

u8 CreateCritterSprite_PicBox(u16 species, s16 x, s16 y)
{
    (void)species;
    (void)x;
    (void)y;
    return MAX_SPRITES;
}
