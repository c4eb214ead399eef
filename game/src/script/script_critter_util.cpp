// Script creature helpers. Not built yet: healing the party does nothing.
#include "script/script_critter_util.h"


void HealPlayerParty(void)
{
}

#include "critter/critter_info.h"
#include "overworld/overworld.h"

bool8 ScriptGiveCritter(u16 species, u8 level, u16 item)
{
    (void)item;
    if (species == 0 || species >= NUM_SPECIES_INFO || level == 0 || level > MAX_LEVEL)
        return FALSE;
    FieldPlaceholderCalled("ScriptGiveCritter");
    return TRUE;
}
